#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/translator/TranslatedStrings.h"

#include <QObject>
#include <QPointer>
#include <QString>

class TTranslator;

// The language switch of a translator to a language its table lacks.
ZER_DECLARE_EXCEPTION(EUnknownLanguage, Exception)

// Looks texts up in the store of its server translator, in the server's language.
class TTranslatorClient : public QObject
{
    Q_OBJECT

public:
    explicit TTranslatorClient(QObject *owner = nullptr);

    TTranslator *Server() const { return FServer; }
    void SetServer(TTranslator *server) { FServer = server; }

    // The text of the code in the current language; the code in square brackets when
    // the table lacks it; the code followed by ": [Server missing]" without a store.
    QString GetText(const QString &code) const;
    // The same lookup with a found flag: true with the text when the code exists,
    // else false with the code in square brackets (or the missing-server text).
    bool FindText(const QString &code, QString &text) const;

private:
    QPointer<TTranslator> FServer;
};

// The translation component of a form, frame or data module: its own server, holding
// the table, and the current language. Its owner is its parent object; a language
// switch applies the table's property texts to the owner and its descendants, found
// by objectName, through QObject::setProperty.
class TTranslator : public TTranslatorClient
{
    Q_OBJECT

public:
    explicit TTranslator(QObject *owner = nullptr,
                         const QString &designLanguage = QStringLiteral("English (US)"));

    // Replaces the store; the current language and the property texts stay as they are.
    void SetStrings(const TTranslatedStrings &strings) { FStrings = strings; }
    void LoadTable(const QString &path) { SetStrings(TTranslatedStrings::FromFile(path)); }
    const TTranslatedStrings &Strings() const { return FStrings; }

    QString Language() const { return FLanguage; }
    // Switches to a language of the table and applies its property texts at once.
    // A name the table lacks raises EUnknownLanguage "Unknown language 'name'".
    void SetLanguage(const QString &language);

    // The lines of the table ("Component.property") that name no component of the
    // owner, or a property the component lacks: a misspelt or stale name.
    QStringList UnknownProperties() const;

private:
    void ApplyPropertyTexts(int languageIndex);
    QObject *FindComponent(const QString &name) const;
    // The component whose property the line sets; none when either is unknown.
    QObject *Target(const TPropertyText &entry) const;

    TTranslatedStrings FStrings;
    QString FLanguage;
};
