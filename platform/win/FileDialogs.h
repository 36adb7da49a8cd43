#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The component library's open and save dialogs over Qt's file dialog. Set the
// properties, call Execute; on acceptance FileName holds the chosen file.
class TFileDialog
{
public:
    enum TKind { fdOpen, fdSave };

    explicit TFileDialog(TKind kind) : Kind(kind) {}

    TKind Kind;
    QString Title;
    // Pairs of description and pattern separated by "|", patterns of one pair by ";":
    // "Text file (*.txt)|*.txt|All files (*.*)|*.*". "*.*" matches every file.
    QString Filter;
    int FilterIndex = 1; // 1-based
    // Appended (with a ".") to a chosen name that has no extension.
    QString DefaultExt;
    // Where the dialog starts; the process's current folder when empty.
    QString InitialDir;
    // The name suggested when the dialog opens; the chosen file after Execute.
    QString FileName;
    // A save dialog asks before it replaces an existing file.
    bool OverwritePrompt = false;
    // An open dialog lets the user choose several files; Files then holds them all
    // (FileName the first).
    bool AllowMultiSelect = false;
    QStringList Files;

    // Shows the dialog modally; true when the user chose a file.
    bool Execute(QWidget *owner = nullptr);

    // The Qt name filters of Filter ("Text file (*.txt)", "All files (*)").
    QStringList NameFilters() const;
};

// What shows a file dialog. Tests put their own in place, so that no modal loop runs:
// it fills FileName (and Files) and returns whether a file was chosen. Returns the function it
// replaced; an empty function restores Qt's dialog.
using TFileDialogFunction = std::function<bool(TFileDialog &dialog, QWidget *owner)>;
TFileDialogFunction SetFileDialogFunction(TFileDialogFunction function);
