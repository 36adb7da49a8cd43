/*
 * Checks that a filter written as description|pattern pairs becomes Qt's ";;" notation, and that
 * the Save and Open dialogs go through a replaceable dialog function. The Save dialog adds the
 * default extension only when the chosen name has no extension of its own.
 */
#include "platform/win/FileDialogs.h"

#include <gtest/gtest.h>

TEST(FileDialogs, TheProgramsFilterInQtsNotation)
{
    // The first pair's description already names its pattern, so the pattern is not added again.
    // The second pair gets its patterns in parentheses, with ';' turned into a space.
    EXPECT_EQ(QtFileDialogFilter("ZER-Program File (*.zer)|*.zer|All files (*.*)|*.*"),
              "ZER-Program File (*.zer);;All files (*.*)");
    EXPECT_EQ(QtFileDialogFilter("Text|*.txt;*.text"), "Text (*.txt *.text)");
    EXPECT_EQ(QtFileDialogFilter(""), "");
}

TEST(FileDialogs, TheReplacedDialogAnswersAndTheSaveDialogAddsTheDefaultExtension)
{
    QStringList asked;
    QString answer;
    // SetFileDialogFunction returns the function it replaces; the last line puts it back so later
    // code gets the real dialog again.
    const TFileDialogFunction saved = SetFileDialogFunction(
        [&](TFileDialogKind kind, QWidget *, const TFileDialogOptions &options) {
            asked << QString("%1 %2 %3 %4").arg(kind == TFileDialogKind::Open ? "open" : "save", options.Title,
                                                options.InitialDir, options.FileName);
            return answer;
        });
    TFileDialogOptions options{"Save File As", "ZER-Program File (*.zer)|*.zer", "/home/u", "P-1", "zer"};
    // A bare name gets ".zer", a name that already ends in ".zer" is kept, a name with another
    // extension is kept, and an empty answer (a cancelled dialog) stays empty.
    const struct { QString answer; QString saved; } cases[] = {
        {"/home/u/P-1", "/home/u/P-1.zer"},
        {"/home/u/P-1.zer", "/home/u/P-1.zer"},
        {"/home/u/Ola.Nordmann", "/home/u/Ola.Nordmann"},
        {"", ""},
    };
    for (const auto &c : cases) {
        answer = c.answer;
        EXPECT_EQ(ExecuteSaveDialog(nullptr, options), c.saved) << c.answer.toStdString();
    }
    answer = "/home/u/P-1";
    options.Title = "Open File";
    EXPECT_EQ(ExecuteOpenDialog(nullptr, options), "/home/u/P-1");
    // The four save calls and the one open call each asked the replaced function once, the
    // cancelled case included, which gives 5.
    EXPECT_EQ(asked.size(), 5);
    EXPECT_EQ(asked.last(), "open Open File /home/u P-1");
    SetFileDialogFunction(saved);
}
