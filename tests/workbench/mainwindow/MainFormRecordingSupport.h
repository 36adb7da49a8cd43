#pragma once

#include "tests/support/WindowWaits.h"
#include "tests/workbench/mainwindow/MainFormTestSupport.h"

#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/support/SharedTexts.h"
#include "workbench/frames/ZERv20CardFrameUnit.h"

#include <QApplication>
#include <QTest>

#include <functional>

// The main window on a protocol file that a test made through the core ("P-9.zer", its
// one session with a Rorschach protocol and first scoring, filled by the test), and
// the file read back through the core after the window saved it.
class MainFormRecording : public MainFormTest
{
protected:
    QString FilePath() const { return Path("P-9.zer"); }

    // Writes the file as `fill` leaves it.
    void WriteFile(const std::function<void(TZERProgramFile &file)> &fill = {}) const
    {
        ZerTest::SharedTextsScope texts;
        auto file = TGenericFile::NewFile<TZERProgramFile>(FilePath());
        if (fill)
            fill(*file);
        file->SaveToFile(FilePath());
    }

    // Writes the file as `fill` leaves it, then opens it in the window, shown and active.
    void OpenFile(const std::function<void(TZERProgramFile &file)> &fill = {})
    {
        WriteFile(fill);
        Open({FilePath()});
        FForm->show();
        QApplication::setActiveWindow(FForm.get());
        ASSERT_TRUE(ZerTest::WaitForWindowActive(FForm.get()));
    }

    // Saves through the window and reads the file back through the core.
    std::unique_ptr<TZERProgramFile> SavedFile()
    {
        Trigger("FileSaveAction");
        EXPECT_FALSE(Form().ProtocolFile()->Modified());
        return TGenericFile::OpenFile<TZERProgramFile>(FilePath(), true);
    }

    // The key goes where the focus is; with no focus, to the window.
    void Press(QKeyCombination key)
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : FForm.get(), key.key(), key.keyboardModifiers());
    }

    TZERv20CardFrame &Frame() const { return *FForm->ZERv20CardFrame(); }
    template <class T>
    T *Control(const QString &name) const
    {
        T *control = FForm->findChild<T *>(name);
        EXPECT_NE(control, nullptr) << qPrintable(name);
        return control;
    }

    // A proper response on the card, scored with the seven category lines when given.
    static TResponse *AddResponse(TZERProgramFile &file, TCards card, TResponseType type,
                                  const QStringList &lines = {})
    {
        TResponse *response = file.CurrentProtocol()->GetCard(card)->AddResponse(type, rotNone);
        if (!lines.isEmpty())
            response->AddScoringItem(file.CurrentScoring(),
                                     new TZERv20ScoringItem(sscResponse, lines.join("\r\n") + "\r\n"));
        return response;
    }
};
