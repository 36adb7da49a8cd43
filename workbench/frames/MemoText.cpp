/*
 * Converts a memo's text to and from its stored form, in which ItemLineBreak ends each line.
 */
#include "workbench/frames/MemoText.h"

#include "core/itemlists/ItemLists.h"

#include <QPlainTextEdit>

QString MemoText(const QPlainTextEdit *memo)
{
    return memo->toPlainText().replace(u'\n', ItemLineBreak);
}

void SetMemoText(QPlainTextEdit *memo, const QString &text)
{
    QString plain = text;
    plain.replace(ItemLineBreak, QStringLiteral("\n")).replace(u'\r', u'\n');
    memo->setPlainText(plain);
}
