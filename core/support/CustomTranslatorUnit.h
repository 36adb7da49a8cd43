#pragma once

#include "core/support/LanguageUnit.h"
#include "core/support/Translate.h"
#include "platform/rtl/TObject.h"
#include "platform/translator/Translator.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The data module through which the texts of the core and the main window are
// fetched by code. It owns one translation component, keeps a list of the
// translation components registered with it (owning none of them) and switches all
// of them, and the process-wide formats, when the language changes.
class TCustomTranslator : public QObject, public TObject
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TCustomTranslator)

    struct TTranslatorEntry
    {
        QString Name;
        QPointer<TTranslator> Translator;
    };

    // A module named name (its objectName) whose own translator starts in English
    // (US) and holds the table at tablePath (none for an empty path). The list starts
    // with "Custom", the own translator.
    explicit TCustomTranslator(QObject *owner = nullptr,
                               const QString &name = QStringLiteral("CustomTranslator"),
                               const QString &tablePath = QString());

    TTranslator *Translator() const { return FTranslator; }
    const QList<TTranslatorEntry> &Translators() const { return FTranslators; }

    // Appends the pair (names may repeat) and, when the translator's table holds the
    // module's current language, switches it to that language. Returns the translator.
    TTranslator *AddTranslator(const QString &name, TTranslator *translator);

    // The code's text in the current language, or a translation-error text naming the
    // module's class, the code and the language. Never raises.
    QString TranslateCode(const QString &code) const;

    QString LanguageName() const;
    void SetLanguageName(const QString &name);
    QString LanguageCode() const;
    void SetLanguageCode(const QString &code);
    TLanguageType LanguageType() const { return GetLanguageType(); }

    virtual TLanguageType GetLanguageType() const;
    // Installs the language's formats and Qt's translation (QtTranslations.h),
    // switches every registered translator whose
    // table holds the language's name (the others keep theirs) and signals
    // OnLanguageChange, also when nothing changed.
    virtual void SetLanguageType(TLanguageType language);

signals:
    void OnLanguageChange(TCustomTranslator *sender);

private:
    TTranslator *FTranslator;
    QList<TTranslatorEntry> FTranslators;
};

// The shared translator of a text level; nil until the application data module
// creates it (or after it is destroyed).
TCustomTranslator *SharedTranslator(TTextLevel level);
void SetSharedTranslator(TTextLevel level, TCustomTranslator *translator);

// The resource path of a translation table compiled into the core
// (":/translations/<name>.tsv").
QString CoreTranslationTable(const QString &name);

// Switches a translation component to the column that serves the language (English
// (UK) shows English (US), Norsk (Nynorsk) Norsk (Bokmål), Finland-svensk Svenska),
// so that a stored language without a column of its own does not fail. A table
// without that column raises EUnknownLanguage as SetLanguage does.
void SetLanguageOrBase(TTranslator &translator, TLanguageType language);

// Switches the module to a language given from outside (a command line): a language
// without a column of its own shows the texts of the language that serves it
// (SetLanguageOrBase), in its own formats and with Qt's texts of its own.
void SetLanguageTypeOrBase(TCustomTranslator &module, TLanguageType language);
