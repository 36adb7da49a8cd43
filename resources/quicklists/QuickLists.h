#pragma once

#include "platform/translator/TranslatedStrings.h"

#include <QString>
#include <QStringList>

// The quick lists of the ten cards: typical responses, each a short description
// followed by its scoring codes in square brackets ("Bat or butterfly [W F Md A P]").
// The texts are a translation table (resources/quicklists/QuickLists.tsv) whose codes
// are the list's component name followed by the entry's number from 1
// ("Card_I_QuickList1" .. "Card_X_QuickList13").
namespace QuickLists {

// The table of all entries in every language.
const TTranslatedStrings &QuickListTable();

// The entries of the quick list of card (1 to 10) in the language (a column name of
// the table, "English (US)", "Norsk (Bokmål)" ...), in list order. A card outside 1
// to 10 has none; a language the table lacks raises ETranslatorError.
QStringList QuickListEntries(int card, const QString &language);

} // namespace QuickLists
