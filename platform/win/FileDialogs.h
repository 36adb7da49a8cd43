#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class TFileDialogKind { Open, Save };

// What an open or save dialog is given. The filter is written as the programs write
// it: pairs of a description and its patterns, separated by "|"
// ("ZER-Program File (*.zer)|*.zer|All files (*.*)|*.*").
struct TFileDialogOptions
{
    QString Title;
    QString Filter;
    // Where the dialog starts; empty: the process's current folder.
    QString InitialDir;
    // The name proposed in the name field.
    QString FileName;
    // Added to a chosen name without an extension (save dialog).
    QString DefaultExt;
};

// The open dialog asks for an existing file in an existing folder; the save dialog for
// a name in an existing folder, and asks nothing itself about replacing a file. Both
// return the chosen file's full name, or empty text when cancelled.
QString ExecuteOpenDialog(QWidget *parent, const TFileDialogOptions &options);
QString ExecuteSaveDialog(QWidget *parent, const TFileDialogOptions &options);

// What shows the dialogs. Tests put their own in place, so that no modal loop runs;
// the setter returns the function it replaced (nil restores the real dialogs).
using TFileDialogFunction =
    std::function<QString(TFileDialogKind kind, QWidget *parent, const TFileDialogOptions &options)>;
TFileDialogFunction SetFileDialogFunction(TFileDialogFunction function);

// The filter in Qt's notation ("ZER-Program File (*.zer);;All files (*.*)").
QString QtFileDialogFilter(const QString &filter);
