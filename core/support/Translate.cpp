/*
 * Fetches a key's text from a text level's shared translator, or returns the key itself while that
 * translator is absent.
 */
#include "core/support/Translate.h"

#include "core/support/CustomTranslatorUnit.h"

QString Translate(TTextLevel primary, const QString &key)
{
    const TCustomTranslator *translator = SharedTranslator(primary);
    return translator ? translator->TranslateCode(key) : key;
}

QString Translate(TTextLevel primary, TTextLevel fallback, const QString &key)
{
    const TCustomTranslator *translator = SharedTranslator(primary);
    if (!translator)
        return key;
    QString text;
    // FindText reports a miss instead of producing text, so the fallback level gets its turn.
    if (translator->Translator()->FindText(key, text))
        return text;
    const TCustomTranslator *fallbackTranslator = SharedTranslator(fallback);
    return fallbackTranslator ? fallbackTranslator->TranslateCode(key) : key;
}
