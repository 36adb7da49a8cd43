#include "converter/forms/MessageHelpers.h"

#include "platform/rtl/Format.h"
#include "platform/translator/Translator.h"
#include "workbench/dialogs/ShowBoxes.h"

#include <QFileInfo>

namespace {

TLanguageType LanguageOf(const TTranslatorClient &translator)
{
    return translator.Server() ? LanguageTypeFromName(translator.Server()->Language()) : ltNone;
}

} // namespace

void ShowParamError(const QString &key, const QList<Variant> &arguments, int helpContext,
                    const TTranslatorClient &translator)
{
    ShowWarning(translator.GetText(key + QStringLiteral("Title")), Format(translator.GetText(key), arguments),
                LanguageOf(translator), helpContext);
}

bool ConfirmOverwriteFile(bool ask, const QString &fileName, const QString &key, int helpContext,
                          const TTranslatorClient &translator)
{
    if (!ask || !QFileInfo::exists(fileName))
        return true;
    return ShowConfirm(translator.GetText(key + QStringLiteral("Title")), translator.GetText(key),
                       LanguageOf(translator), helpContext);
}
