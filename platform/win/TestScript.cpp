#include "platform/win/TestScript.h"

#include "platform/win/FileDialogs.h"
#include "platform/win/ModalDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

void Write(std::FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// A dialog's answer, and whether the dialog is shown before it is given.
struct TAnswer
{
    int Result;
    bool Shown;
};

struct TScript
{
    QPointer<QWidget> Form;
    QStringList Commands;
    QList<TAnswer> Answers;
    // "objectName text" for the edit boxes of the next dialog.
    QStringList DialogTexts;
    // The files that the next file dialogs give; none for Qt's own dialog.
    QList<std::optional<QString>> Files;
    // How long a command that waits for a state may still wait.
    QDeadlineTimer Patience = QDeadlineTimer(QDeadlineTimer::Forever);
};

// How long show-range waits for the scroll bar to take in the content.
constexpr int RangePatienceMs = 10000;

// Shows the dialog as a modal dialog is shown, until the window system has made it the
// active window, and hides it again.
void ShowUntilActive(QDialog &dialog)
{
    dialog.show();
    dialog.activateWindow();
    QDeadlineTimer deadline(10000);
    while (!dialog.isActiveWindow() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    dialog.hide();
}

QStringList ReadLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What a widget shows, its lines joined by '|'; false for a widget that shows no text.
bool ShownText(const QWidget *widget, QString &text)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        text = edit->text();
    else if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        text = combo->currentText();
    else if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        text = memo->toPlainText().split(QLatin1Char('\n')).join(QLatin1Char('|'));
    else if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        text = items.join(QLatin1Char('|'));
    } else
        return false;
    return true;
}

// The widget that shows what the main form shows under the name: its widget of that
// name, else the toolbar button of its command of that name.
const QWidget *ShownWidget(const QWidget &form, const QString &name)
{
    if (const auto *widget = form.findChild<QWidget *>(name))
        return widget;
    const auto *action = form.findChild<QAction *>(name);
    for (const QToolButton *button : form.findChildren<QToolButton *>())
        if (action && button->defaultAction() == action)
            return button;
    return nullptr;
}

// The texts of a dialog's labels, joined by '|'.
QString DialogText(const QDialog &dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char('|'));
}

// How far a text view's content reaches below its view: the vertical scroll bar's
// maximum once it has taken the whole content in.
int ContentBeyondView(const QTextEdit &view)
{
    const int height = int(std::ceil(view.document()->size().height()));
    return std::max(0, height - view.viewport()->height());
}

// Writes the text view's scroll range once it has taken in the view's content, or once
// it has not done so in RangePatienceMs; false while it waits.
bool ShowRange(TScript &script, const QString &name, const QTextEdit &view)
{
    const int beyond = ContentBeyondView(view);
    const int maximum = view.verticalScrollBar()->maximum();
    if (maximum != beyond) {
        if (script.Patience.isForever())
            script.Patience = QDeadlineTimer(RangePatienceMs);
        if (!script.Patience.hasExpired())
            return false;
    }
    script.Patience = QDeadlineTimer(QDeadlineTimer::Forever);
    Write(stdout, QStringLiteral("show-range %1: %2 of %3").arg(name).arg(maximum).arg(beyond));
    return true;
}

// A click of the left mouse button at the widget's centre.
void Click(QWidget &widget)
{
    const QPointF centre = QRectF(widget.rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, widget.mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

// Saves a picture of the window as a PNG file, as the window system would show it; an
// error when it cannot be written. Layouts that wait in the queue are brought up to date
// first, as they are before the window is painted on the screen.
void Grab(QWidget &window, const QString &fileName)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!window.grab().save(fileName, "PNG"))
        Write(stderr, QStringLiteral("cannot write ") + fileName);
}

// Runs one command; false when it must be tried again on a later turn.
bool RunCommand(TScript &script, const QString &line)
{
    const QString word = line.section(QLatin1Char(' '), 0, 0);
    const QString name = line.section(QLatin1Char(' '), 1, 1);
    const QString rest = line.section(QLatin1Char(' '), 1);
    if (word == QLatin1String("wait-title"))
        return script.Form->windowTitle().contains(rest);
    if (auto *view = script.Form->findChild<QTextEdit *>(name); word == QLatin1String("show-range") && view)
        return ShowRange(script, name, *view);
    if (auto *scrolled = script.Form->findChild<QTextEdit *>(name); word == QLatin1String("show-scroll") && scrolled)
        Write(stdout, QStringLiteral("show-scroll %1: %2 of %3, top %4")
                          .arg(name)
                          .arg(scrolled->verticalScrollBar()->value())
                          .arg(scrolled->verticalScrollBar()->maximum())
                          .arg(scrolled->cursorForPosition(QPoint(0, 0)).position()));
    else if (word == QLatin1String("close"))
        script.Form->close();
    else if (auto *action = script.Form->findChild<QAction *>(name); word == QLatin1String("trigger") && action)
        action->trigger();
    else if (auto *edit = script.Form->findChild<QLineEdit *>(name); word == QLatin1String("type") && edit)
        edit->setText(line.section(QLatin1Char(' '), 2));
    else if (auto *memo = script.Form->findChild<QPlainTextEdit *>(name); word == QLatin1String("type") && memo)
        memo->insertPlainText(line.section(QLatin1Char(' '), 2));
    else if (word == QLatin1String("grab") && !name.isEmpty())
        Grab(*script.Form, rest);
    else if (auto *widget = script.Form->findChild<QWidget *>(name); word == QLatin1String("click") && widget)
        Click(*widget);
    else if (auto *view = script.Form->findChild<QTextEdit *>(name); word == QLatin1String("scroll-end") && view)
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    else if (QString text; word == QLatin1String("show") && ShownText(ShownWidget(*script.Form, name), text))
        Write(stdout, QStringLiteral("show %1: %2").arg(name, text));
    else
        Write(stderr, QStringLiteral("cannot run ") + line);
    return true;
}

void RunNext(const std::shared_ptr<TScript> &script)
{
    if (!script->Form || script->Commands.isEmpty())
        return;
    const QString line = script->Commands.constFirst();
    if (RunCommand(*script, line)) {
        script->Commands.removeFirst();
        Write(stdout, QStringLiteral("ran ") + line);
    }
    QTimer::singleShot(script->Commands.isEmpty() ? 0 : 10, [script] { RunNext(script); });
}

// The script of the process, from its start.
std::shared_ptr<TScript> &StartedScript()
{
    static std::shared_ptr<TScript> script;
    return script;
}

} // namespace

void StartTestScript(const QString &fileName)
{
    auto script = std::make_shared<TScript>();
    for (const QString &line : ReadLines(fileName)) {
        if (line.startsWith(QLatin1String("answer ")) || line.startsWith(QLatin1String("show-answer ")))
            script->Answers << TAnswer{line.section(QLatin1Char(' '), 1, 1).toInt(),
                                       line.startsWith(QLatin1String("show-"))};
        else if (line.startsWith(QLatin1String("dialog-type ")))
            script->DialogTexts << line.section(QLatin1Char(' '), 1);
        else if (line.startsWith(QLatin1String("file ")))
            script->Files << line.section(QLatin1Char(' '), 1);
        else if (line == QLatin1String("qt-file-dialog"))
            script->Files << std::nullopt;
        else
            script->Commands << line;
    }
    SetModalDialogFunction([script](QDialog &dialog) {
        Write(stdout, QStringLiteral("dialog %1: %2").arg(dialog.windowTitle(), DialogText(dialog)));
        if (script->Answers.isEmpty()) {
            Write(stderr, QStringLiteral("unanswered ") + dialog.windowTitle());
            return int(mrCancel);
        }
        for (const QString &entry : std::exchange(script->DialogTexts, {})) {
            if (auto *edit = dialog.findChild<QLineEdit *>(entry.section(QLatin1Char(' '), 0, 0)))
                edit->setText(entry.section(QLatin1Char(' '), 1));
            else
                Write(stderr, QStringLiteral("cannot run dialog-type ") + entry);
        }
        const TAnswer answer = script->Answers.takeFirst();
        if (answer.Shown)
            ShowUntilActive(dialog);
        return answer.Result;
    });
    auto qtFileDialog = std::make_shared<TFileDialogFunction>();
    *qtFileDialog = SetFileDialogFunction([script, qtFileDialog](TFileDialog &dialog, QWidget *owner) {
        if (script->Files.isEmpty())
            return false;
        const std::optional<QString> file = script->Files.takeFirst();
        if (!file)
            return (*qtFileDialog)(dialog, owner);
        dialog.FileName = *file;
        return true;
    });
    StartedScript() = script;
}

void RunTestScript(QWidget *mainForm, const QString &fileName)
{
    if (!StartedScript())
        StartTestScript(fileName);
    const std::shared_ptr<TScript> script = StartedScript();
    script->Form = mainForm;
    QTimer::singleShot(0, [script] { RunNext(script); });
}
