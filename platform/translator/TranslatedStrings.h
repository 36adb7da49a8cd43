#pragma once

#include "platform/rtl/Exceptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A translation table that cannot be read.
ZER_DECLARE_EXCEPTION(ETranslatorError, Exception)

// One property text of a form: the component (the objectName of the owner or of one
// of its descendants), the property name and one text per language.
struct TPropertyText
{
    QString Component;
    QString Property;
    QStringList Texts;
};

// The translation store of a translator: the language names in column order, the
// string translations (a code with one text per language) and the property texts
// of the owner's components.
//
// Table format (UTF-8, one entry a line, cells separated by tabs):
//   # comment lines and empty lines are skipped
//   Code<TAB>English (US)<TAB>Norsk (Bokmål)<TAB>...   header: the language names
//   Yes<TAB>Yes<TAB>Ja<TAB>...                          a string translation
//   OkButton.text<TAB>OK<TAB>OK<TAB>...                 a property text (key with a dot)
// Inside a text, \t, \n, \r and \\ stand for a tab, a line feed, a carriage return
// and a backslash. Every line carries one text per language.
class TTranslatedStrings
{
public:
    static TTranslatedStrings FromTable(const QString &table, const QString &source = QString());
    static TTranslatedStrings FromFile(const QString &path);
    // The tables one after the other, as one store: a form's table after the tables of
    // the forms it derives from. All must name the same languages; a code may not
    // repeat, a later property text of a component wins.
    static TTranslatedStrings FromFiles(const QStringList &paths);

    const QStringList &Languages() const { return FLanguages; }
    // 0-based position of the language name, compared exactly; -1 when absent.
    int IndexOfLanguage(const QString &language) const;

    // The codes of the string translations, in table order.
    const QStringList &Codes() const { return FCodes; }
    // The text of the code in the language column; false when the code is absent or
    // the column does not exist.
    bool FindString(const QString &code, int languageIndex, QString &text) const;

    const QList<TPropertyText> &PropertyTexts() const { return FPropertyTexts; }

private:
    // `where` names the line for an error message.
    void AddLine(const QStringList &cells, const std::function<QString()> &where);

    QStringList FLanguages;
    QStringList FCodes;
    QHash<QString, QStringList> FStrings;
    QList<TPropertyText> FPropertyTexts;
};
