/*
 * Message boxes in the translator's language: a formatted warning for a bad parameter, and an
 * overwrite confirmation that only asks when it must.
 */
#include "converter/forms/MessageHelpers.h"

#include "platform/rtl/Format.h"
#include "platform/translator/Translator.h"
#include "kit/dialogs/ShowBoxes.h"

#include <QFileInfo>

void ShowParamError(const QString &key, const QList<Variant> &arguments, int helpContext,
                    const TTranslatorClient &translator)
{
    ShowWarning(translator.GetText(key + QStringLiteral("Title")), Format(translator.GetText(key), arguments),
                TranslatorLanguage(translator), helpContext);
}

bool ConfirmOverwriteFile(bool ask, const QString &fileName, const QString &key, int helpContext,
                          const TTranslatorClient &translator)
{
    // Short-circuits, so with asking off the file is not even checked.
    if (!ask || !QFileInfo::exists(fileName))
        return true;
    return ShowConfirmCode(key, translator, helpContext);
}
