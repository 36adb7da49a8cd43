/*
 * Exposes the list's lines as one newline-joined property; setting it replaces every item and
 * clamps the old current row, so row 3 with two new lines becomes row 1.
 */
#include "workbench/maindialogs/TextListBox.h"

#include <QStringList>

#include <algorithm>

QString TTextListBox::ItemsText() const
{
    QStringList lines;
    for (int row = 0; row < count(); ++row)
        lines.append(item(row)->text());
    return lines.join(u'\n');
}

void TTextListBox::SetItemsText(const QString &value)
{
    const int row = currentRow();
    clear();
    addItems(value.split(u'\n'));
    if (row >= 0)
        setCurrentRow(std::min(row, count() - 1));
}
