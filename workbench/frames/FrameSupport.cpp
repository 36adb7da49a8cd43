/*
 * Collects helpers the frames share: the resource path of a translation table, the common frame
 * font, and memo text converted between the editor's line breaks and ItemLineBreak.
 */
#include "workbench/frames/FrameSupport.h"

#include "core/itemlists/ItemLists.h"
#include "kit/controls/ControlFonts.h"

#include <QPlainTextEdit>

// Resources of a static library are registered on first use.
QString FramesTranslationTable(const QString &name)
{
    Q_INIT_RESOURCE(FramesTranslations);
    return QStringLiteral(":/translations/%1.tsv").arg(name);
}

void SetFrameFont(QWidget &frame)
{
    QFont font = frame.font();
    SetFontFamilyWhenInstalled(font, QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    frame.setFont(font);
}

QString MemoText(const QPlainTextEdit *memo)
{
    // toPlainText ends each line with a single LF, and each LF becomes ItemLineBreak.
    return memo->toPlainText().replace(u'\n', ItemLineBreak);
}

void SetMemoText(QPlainTextEdit *memo, const QString &text)
{
    QString plain = text;
    // ItemLineBreak is replaced first, so a CR LF pair becomes one LF rather than two; any lone CR
    // left over then becomes LF.
    plain.replace(ItemLineBreak, QStringLiteral("\n")).replace(u'\r', u'\n');
    // Skipping an unchanged text keeps the cursor where it is and emits no textChanged.
    if (plain == memo->toPlainText())
        return;
    memo->setPlainText(plain);
    memo->moveCursor(QTextCursor::End);
}
