/*
 * TTranslatorClient looks up codes through a server TTranslator, reading the server's store and
 * language on every call; a TTranslator is its own server. SetLanguage checks the name against the
 * store, then sets each property text of that language column on a component. The component is the
 * translator's parent or a descendant, found by objectName. UnknownProperties uses the same search
 * to list the lines that reach nothing.
 */
#include "platform/translator/Translator.h"

#include <QMetaProperty>
#include <QVariant>
#include <QtDebug>

TTranslatorClient::TTranslatorClient(QObject *owner) : QObject(owner) {}

QString TTranslatorClient::GetText(const QString &code) const
{
    QString text;
    FindText(code, text);
    return text;
}

bool TTranslatorClient::FindText(const QString &code, QString &text) const
{
    // FServer is a QPointer, so a destroyed server reads as null here.
    if (!FServer) {
        text = code + QStringLiteral(": [Server missing]");
        return false;
    }
    const TTranslatedStrings &strings = FServer->Strings();
    // When the current language is not in the store, the index is -1 and the lookup fails.
    if (strings.FindString(code, strings.IndexOfLanguage(FServer->Language()), text))
        return true;
    text = u'[' + code + u']';
    return false;
}

TTranslator::TTranslator(QObject *owner, const QString &designLanguage)
    : TTranslatorClient(owner), FLanguage(designLanguage)
{
    setObjectName(QStringLiteral("Translator"));
    SetServer(this);
}

void TTranslator::SetLanguage(const QString &language)
{
    const int index = FStrings.IndexOfLanguage(language);
    // The exception comes before FLanguage changes, so a failed switch leaves the language and the
    // properties as they were.
    if (index < 0)
        throw EUnknownLanguage(QStringLiteral("Unknown language '%1'").arg(language));
    FLanguage = language;
    // AddLine gives every property text one text per language of the same store, so this index
    // fits each entry's Texts.
    ApplyPropertyTexts(index);
}

// A property of the class, or a dynamic property that the form gave the component
// (a widget whose text is no property of its own, such as the items of a combo box).
static bool HasProperty(const QObject &component, const QByteArray &property)
{
    return component.metaObject()->indexOfProperty(property.constData()) >= 0
        || component.dynamicPropertyNames().contains(property);
}

void TTranslator::ApplyPropertyTexts(int languageIndex)
{
    for (const TPropertyText &entry : FStrings.PropertyTexts()) {
        QObject *component = Target(entry);
        if (!component) {
            // An unknown line is only warned about; the other texts are still applied.
            qWarning("Translator: no property %s.%s", qPrintable(entry.Component), qPrintable(entry.Property));
            continue;
        }
        component->setProperty(entry.Property.toUtf8().constData(), entry.Texts.at(languageIndex));
    }
}

QStringList TTranslator::UnknownProperties() const
{
    QStringList unknown;
    for (const TPropertyText &entry : FStrings.PropertyTexts())
        if (!Target(entry))
            unknown << entry.Component + u'.' + entry.Property;
    return unknown;
}

QObject *TTranslator::Target(const TPropertyText &entry) const
{
    QObject *component = FindComponent(entry.Component);
    return component && HasProperty(*component, entry.Property.toUtf8()) ? component : nullptr;
}

QObject *TTranslator::FindComponent(const QString &name) const
{
    // Without a parent there are no components, so every property line is unknown.
    QObject *owner = parent();
    if (!owner)
        return nullptr;
    // The owner is matched first; findChild then searches all descendants and returns the first
    // object with that name.
    if (owner->objectName() == name)
        return owner;
    return owner->findChild<QObject *>(name);
}
