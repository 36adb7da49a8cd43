#include "platform/win/TestScript.h"

#include "platform/win/FileDialogs.h"
#include "platform/win/ModalDialogs.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

void Write(std::FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

struct TScript
{
    QPointer<QWidget> Form;
    QStringList Commands;
    QList<int> Answers;
    QStringList Files;
};

QStringList ReadLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs one command; false when it must be tried again on a later turn.
bool RunCommand(TScript &script, const QString &line)
{
    const QString word = line.section(QLatin1Char(' '), 0, 0);
    const QString name = line.section(QLatin1Char(' '), 1, 1);
    const QString rest = line.section(QLatin1Char(' '), 1);
    if (word == QLatin1String("wait-title"))
        return script.Form->windowTitle().contains(rest);
    if (word == QLatin1String("close"))
        script.Form->close();
    else if (auto *action = script.Form->findChild<QAction *>(name); word == QLatin1String("trigger") && action)
        action->trigger();
    else if (auto *edit = script.Form->findChild<QLineEdit *>(name); word == QLatin1String("type") && edit)
        edit->setText(line.section(QLatin1Char(' '), 2));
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

} // namespace

void RunTestScript(QWidget *mainForm, const QString &fileName)
{
    auto script = std::make_shared<TScript>();
    script->Form = mainForm;
    for (const QString &line : ReadLines(fileName)) {
        if (line.startsWith(QLatin1String("answer ")))
            script->Answers << line.section(QLatin1Char(' '), 1, 1).toInt();
        else if (line.startsWith(QLatin1String("file ")))
            script->Files << line.section(QLatin1Char(' '), 1);
        else
            script->Commands << line;
    }
    SetModalDialogFunction([script](QDialog &dialog) {
        if (script->Answers.isEmpty()) {
            Write(stderr, QStringLiteral("unanswered ") + dialog.windowTitle());
            return int(mrCancel);
        }
        return script->Answers.takeFirst();
    });
    SetFileDialogFunction([script](TFileDialog &dialog, QWidget *) {
        if (script->Files.isEmpty())
            return false;
        dialog.FileName = script->Files.takeFirst();
        return true;
    });
    QTimer::singleShot(0, [script] { RunNext(script); });
}
