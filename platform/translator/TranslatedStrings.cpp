/*
 * Parses tab-separated translation tables into a TTranslatedStrings. FromFile decodes a file as
 * UTF-8 and passes the text to FromTable. FromTable skips blank and '#' lines, reads the first
 * remaining line as the language header, and passes every later line to AddLine. AddLine files
 * each line either as a string translation (a key without a dot) or as a property text. FromFiles
 * merges the stores of several files. Every failure throws ETranslatorError naming the source and
 * the line.
 */
#include "platform/translator/TranslatedStrings.h"

#include <QFile>

namespace {

QString Unescape(const QString &cell)
{
    // A cell without a backslash comes back unchanged, with no copy built.
    if (!cell.contains(u'\\'))
        return cell;
    QString text;
    text.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        // A backslash as the cell's last character is kept as it is.
        if (c != u'\\' || i + 1 == cell.size()) {
            text += c;
            continue;
        }
        // The pre-increment uses up the escaped character, so the loop goes on after it: backslash
        // then 't' becomes one tab.
        switch (cell.at(++i).unicode()) {
        case 't': text += u'\t'; break;
        case 'n': text += u'\n'; break;
        case 'r': text += u'\r'; break;
        case '\\': text += u'\\'; break;
        // An unknown escape keeps both characters, so backslash then 'x' stays as those two
        // characters.
        default: text += c; text += cell.at(i); break;
        }
    }
    return text;
}

QStringList SplitCells(QString line)
{
    // Dropping the carriage return lets a file with CRLF line ends give the same last cell.
    if (line.endsWith(u'\r'))
        line.chop(1);
    // The split comes before unescaping, so an escaped tab inside a text never splits a cell.
    QStringList cells = line.split(u'\t');
    for (QString &cell : cells)
        cell = Unescape(cell);
    return cells;
}

bool IsSkipped(const QString &line)
{
    // A line holding only whitespace is skipped, but '#' counts only as the very first character;
    // an indented '#' line is parsed.
    return line.trimmed().isEmpty() || line.startsWith(u'#');
}

} // namespace

TTranslatedStrings TTranslatedStrings::FromTable(const QString &table, const QString &source)
{
    TTranslatedStrings strings;
    // Skipped lines still count, so i + 1 is the line's 1-based number in the source.
    const QStringList lines = table.split(u'\n');
    bool headerRead = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsSkipped(lines.at(i)))
            continue;
        QStringList cells = SplitCells(lines.at(i));
        // The text is built only when an error is actually thrown.
        const auto where = [&source, i] { return QStringLiteral("%1 line %2").arg(source).arg(i + 1); };
        if (!headerRead) {
            if (cells.size() < 2)
                throw ETranslatorError(QStringLiteral("Translation table without languages (%1)").arg(where()));
            // The first header cell (such as "Code") is dropped; with four cells there are three
            // languages.
            strings.FLanguages = cells.mid(1);
            headerRead = true;
        } else {
            strings.AddLine(cells, where);
        }
    }
    return strings;
}

TTranslatedStrings TTranslatedStrings::FromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ETranslatorError(QStringLiteral("Cannot read translation table %1").arg(path));
    return FromTable(QString::fromUtf8(file.readAll()), path);
}

TTranslatedStrings TTranslatedStrings::FromFiles(const QStringList &paths)
{
    TTranslatedStrings strings;
    for (const QString &path : paths) {
        const TTranslatedStrings table = FromFile(path);
        // The language lists must match in both names and order.
        if (strings.FLanguages.isEmpty())
            strings.FLanguages = table.FLanguages;
        else if (table.FLanguages != strings.FLanguages)
            throw ETranslatorError(QStringLiteral("Translation table %1 names other languages").arg(path));
        for (const QString &code : table.FCodes) {
            // This check covers codes across files; AddLine already rejects a code repeated within
            // one file.
            if (strings.FStrings.contains(code))
                throw ETranslatorError(QStringLiteral("Repeated code '%1' (%2)").arg(code, path));
            strings.FCodes.append(code);
            strings.FStrings.insert(code, table.FStrings.value(code));
        }
        strings.FPropertyTexts.append(table.FPropertyTexts);
    }
    return strings;
}

void TTranslatedStrings::AddLine(const QStringList &cells, const std::function<QString()> &where)
{
    // For example, with three languages each line needs four cells.
    if (cells.size() != FLanguages.size() + 1)
        throw ETranslatorError(QStringLiteral("Translation table entry needs %1 texts (%2)")
                                   .arg(FLanguages.size())
                                   .arg(where()));
    const QString &key = cells.first();
    const QStringList texts = cells.mid(1);
    // Only the first dot splits the key: "Form.Button.text" gives the component "Form" and the
    // property "Button.text".
    const qsizetype dot = key.indexOf(u'.');
    if (dot < 0) {
        if (key.isEmpty() || FStrings.contains(key))
            throw ETranslatorError(QStringLiteral("Empty or repeated code '%1' (%2)").arg(key, where()));
        FCodes.append(key);
        FStrings.insert(key, texts);
        return;
    }
    TPropertyText property{key.left(dot), key.mid(dot + 1), texts};
    // Rejects keys such as ".text" and "OkButton.".
    if (property.Component.isEmpty() || property.Property.isEmpty())
        throw ETranslatorError(QStringLiteral("Invalid property key '%1' (%2)").arg(key, where()));
    // Property texts are never checked for repeats; each one is kept in table order.
    FPropertyTexts.append(property);
}

int TTranslatedStrings::IndexOfLanguage(const QString &language) const
{
    return int(FLanguages.indexOf(language));
}

bool TTranslatedStrings::FindString(const QString &code, int languageIndex, QString &text) const
{
    const auto entry = FStrings.constFind(code);
    // The -1 that IndexOfLanguage gives for an unknown language also ends here as false.
    if (entry == FStrings.constEnd() || languageIndex < 0 || languageIndex >= entry->size())
        return false;
    text = entry->at(languageIndex);
    return true;
}
