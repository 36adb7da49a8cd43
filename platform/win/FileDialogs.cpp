#include "platform/win/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <utility>

namespace {

// A description that already names its patterns keeps its text; otherwise they are
// added, as Qt reads the patterns from the brackets.
QString FilterEntry(const QString &description, const QString &patterns)
{
    const QString qtPatterns = QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' '));
    if (description.contains(QLatin1Char('(')))
        return description;
    return QStringLiteral("%1 (%2)").arg(description, qtPatterns);
}

QString WithDefaultExtension(const QString &fileName, const QString &defaultExt)
{
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + defaultExt;
}

QString ShowDialog(TFileDialogKind kind, QWidget *parent, const TFileDialogOptions &options)
{
    QFileDialog dialog(parent, options.Title,
                       options.InitialDir.isEmpty() ? QDir::currentPath() : options.InitialDir,
                       QtFileDialogFilter(options.Filter));
    // The desktop's own dialog is not there under the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (kind == TFileDialogKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(options.DefaultExt);
    }
    if (!options.FileName.isEmpty())
        dialog.selectFile(options.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

TFileDialogFunction &DialogFunction()
{
    static TFileDialogFunction function = ShowDialog;
    return function;
}

} // namespace

QString QtFileDialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << FilterEntry(parts.at(i), parts.at(i + 1));
    return entries.join(QStringLiteral(";;"));
}

QString ExecuteOpenDialog(QWidget *parent, const TFileDialogOptions &options)
{
    return DialogFunction()(TFileDialogKind::Open, parent, options);
}

QString ExecuteSaveDialog(QWidget *parent, const TFileDialogOptions &options)
{
    return WithDefaultExtension(DialogFunction()(TFileDialogKind::Save, parent, options), options.DefaultExt);
}

TFileDialogFunction SetFileDialogFunction(TFileDialogFunction function)
{
    return std::exchange(DialogFunction(), function ? std::move(function) : ShowDialog);
}
