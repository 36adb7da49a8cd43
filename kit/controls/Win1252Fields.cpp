#include "kit/controls/Win1252Fields.h"

#include "core/support/Translate.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Win1252.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QValidator>

namespace {

const char *const GuardedProperty = "win1252Guarded";

void ShowHint(QWidget *field, const QRect &cursor, const QStringList &lacking)
{
    QToolTip::showText(field->mapToGlobal(cursor.bottomLeft()), Win1252Hint(lacking), field);
}

// A line edit's validator that drops what the code page lacks before the text
// reaches the field, so that no one sees the text with it.
class TWin1252Validator : public QValidator
{
public:
    explicit TWin1252Validator(QLineEdit *edit) : QValidator(edit), FEdit(edit) {}

    State validate(QString &input, int &pos) const override
    {
        const QStringList lacking = NonWin1252Chars(input);
        if (lacking.isEmpty())
            return Acceptable;
        pos = int(Win1252CharsOnly(QStringView(input).left(pos)).size());
        input = Win1252CharsOnly(input);
        ShowHint(FEdit, FEdit->rect(), lacking);
        return Acceptable;
    }

private:
    QLineEdit *FEdit;
};

void GuardLineEdit(QLineEdit *edit)
{
    if (edit->validator())
        return;
    edit->setValidator(new TWin1252Validator(edit));
}

// Drops a typed key whose text the code page lacks whole before it reaches the memo,
// so that it leaves no empty step in the memo's undo history.
class TWin1252KeyFilter : public QObject
{
public:
    explicit TWin1252KeyFilter(QPlainTextEdit *memo) : QObject(memo), FMemo(memo) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != FMemo || event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.isEmpty() || !Win1252CharsOnly(text).isEmpty())
            return false;
        ShowHint(FMemo, FMemo->cursorRect(), NonWin1252Chars(text));
        return true;
    }

private:
    QPlainTextEdit *FMemo;
};

// A plain-text edit has no validator: what the code page lacks is taken out again
// right after the change, before control goes back to the user. The removal joins the
// edit that brought the characters in, so that one undo takes that edit back whole and
// no step of the undo history shows them. The field's change signal comes once more,
// with the kept text.
void GuardPlainTextEdit(QPlainTextEdit *memo)
{
    memo->installEventFilter(new TWin1252KeyFilter(memo));
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString text = memo->toPlainText();
        const QStringList lacking = NonWin1252Chars(text);
        if (lacking.isEmpty())
            return;
        QTextCursor cursor = memo->textCursor();
        const int position = int(Win1252CharsOnly(QStringView(text).left(cursor.position())).size());
        // Backwards, so that the positions still to come stay where they are; the
        // document's positions are those of its plain text.
        QTextCursor edit(memo->document());
        edit.joinPreviousEditBlock();
        for (qsizetype end = text.size(); end > 0;) {
            const bool pair = end > 1 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate();
            const qsizetype start = pair ? end - 2 : end - 1;
            if (pair || !IsWin1252Char(text[start])) {
                edit.setPosition(int(start));
                edit.setPosition(int(end), QTextCursor::KeepAnchor);
                edit.removeSelectedText();
            }
            end = start;
        }
        edit.endEditBlock();
        cursor.setPosition(position);
        memo->setTextCursor(cursor);
        ShowHint(memo, memo->cursorRect(), lacking);
    });
}

} // namespace

QString Win1252Hint(const QStringList &lacking)
{
    return Format(Translate(TTextLevel::Base, QStringLiteral("CharactersNotStored")), {lacking.join(QLatin1Char(' '))});
}

void KeepFieldsInWin1252(QWidget *root)
{
    const auto guardOnce = [](QWidget *field) {
        if (field->property(GuardedProperty).toBool())
            return false;
        field->setProperty(GuardedProperty, true);
        return true;
    };
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        if (guardOnce(edit))
            GuardLineEdit(edit);
    for (QPlainTextEdit *memo : root->findChildren<QPlainTextEdit *>())
        if (guardOnce(memo))
            GuardPlainTextEdit(memo);
}
