/*
 * Runs a TFileDialog through a replaceable function that writes its results back into the same
 * object; by default that function is a QFileDialog set up from the dialog's fields. NameFilters
 * turns a Filter of alternating descriptions and patterns, joined by '|', into Qt name filters.
 * SetFileDialogFunction installs another function and returns the one it replaced.
 */
#include "platform/win/FileDialogs.h"

#include "platform/win/ModalDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

#include <utility>

namespace {

bool ShowQtFileDialog(TFileDialog &dialog, QWidget *owner)
{
    const QString folder = dialog.InitialDir.isEmpty() ? QDir::currentPath() : dialog.InitialDir;
    // The first selection is FileName inside InitialDir, or inside the working folder when
    // InitialDir is empty.
    QFileDialog box(owner, dialog.Title, QDir(folder).filePath(dialog.FileName));
    const bool save = dialog.Kind == TFileDialog::fdSave;
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save                       ? QFileDialog::AnyFile
                    : dialog.AllowMultiSelect ? QFileDialog::ExistingFiles
                                              : QFileDialog::ExistingFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt);
    const QStringList filters = dialog.NameFilters();
    box.setNameFilters(filters);
    // FilterIndex is 1-based; a value out of range leaves Qt's default filter selected.
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        box.selectNameFilter(filters.at(dialog.FilterIndex - 1));
    box.setDefaultSuffix(dialog.DefaultExt);
    // A cancelled dialog, or one with nothing chosen, returns false and leaves every field
    // untouched.
    if (ShowModalDialog(box) != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.Files = box.selectedFiles();
    dialog.FileName = dialog.Files.constFirst();
    // A selected filter missing from the list gives -1 from indexOf, stored as 0.
    dialog.FilterIndex = int(filters.indexOf(box.selectedNameFilter())) + 1;
    return true;
}

TFileDialogFunction &DialogFunction()
{
    static TFileDialogFunction function = ShowQtFileDialog;
    return function;
}

} // namespace

bool TFileDialog::Execute(QWidget *owner)
{
    return DialogFunction()(*this, owner);
}

QStringList TFileDialog::NameFilters() const
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs; a trailing description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        // Removes a trailing "(...)" so the patterns are not shown twice: "Text (*.txt)" becomes
        // "Text".
        description.remove(trailingPatterns);
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            if (pattern.trimmed() == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

TFileDialogFunction SetFileDialogFunction(TFileDialogFunction function)
{
    // An empty function restores the Qt dialog.
    return std::exchange(DialogFunction(), function ? std::move(function) : ShowQtFileDialog);
}
