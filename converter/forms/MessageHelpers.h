#pragma once

#include "platform/rtl/Variant.h"

#include <QString>
#include <QList>

class TTranslatorClient;

// A warning box in the translator's language: the text of the key formatted with the
// arguments, under the caption of the key followed by "Title".
void ShowParamError(const QString &key, const QList<Variant> &arguments, int helpContext,
                    const TTranslatorClient &translator);

// True when asking is off, when the file does not exist, or when the user confirms
// the text of the key (caption: the key followed by "Title") in the translator's
// language.
bool ConfirmOverwriteFile(bool ask, const QString &fileName, const QString &key, int helpContext,
                          const TTranslatorClient &translator);
