/*
 * Loads the quick-list translation table once from compiled-in resources. A card's entries are
 * read from it with codes built from the card's Roman numeral, counting up from 1 until a code is
 * missing.
 */
#include "resources/quicklists/QuickLists.h"

#include <array>

// Resources of a static library are registered on first use.
static void InitQuickListResources()
{
    Q_INIT_RESOURCE(QuickLists);
}

namespace QuickLists {

const TTranslatedStrings &QuickListTable()
{
    // Registering the resources inside the initializer of this function-local static makes it run
    // once, before the table's first read.
    static const TTranslatedStrings table = [] {
        InitQuickListResources();
        return TTranslatedStrings::FromFile(QStringLiteral(":/quicklists/QuickLists.tsv"));
    }();
    return table;
}

QStringList QuickListEntries(int card, const QString &language)
{
    static const std::array<const char *, 10> numerals = {"I", "II", "III", "IV", "V",
                                                          "VI", "VII", "VIII", "IX", "X"};
    const TTranslatedStrings &table = QuickListTable();
    const int column = table.IndexOfLanguage(language);
    // The language is checked before the card range, so an unknown language raises even for a card
    // outside 1 to 10.
    if (column < 0)
        throw ETranslatorError(QStringLiteral("The quick lists have no texts in the language '%1'").arg(language));
    QStringList entries;
    if (card < 1 || card > 10)
        return entries;
    const QString prefix = QStringLiteral("Card_%1_QuickList").arg(QLatin1String(numerals[card - 1]));
    QString text;
    // For card 4 this reads Card_IV_QuickList1, Card_IV_QuickList2 and so on until one is absent,
    // so a gap in the numbers ends the list there.
    for (int number = 1; table.FindString(prefix + QString::number(number), column, text); ++number)
        entries.append(text);
    return entries;
}

} // namespace QuickLists
