#pragma once

#include "tests/core/bin/ReportRunSample.h"
#include "tests/support/WindowWaits.h"
#include "tests/workbench/mainwindow/MainFormTestSupport.h"

#include "platform/rtf/view/RichView.h"
#include "platform/win/system/ShellOpen.h"

#include <QApplication>
#include <QTest>

#include <functional>

// The main window with sample protocols of the report tests saved as files; what the
// window opens with the desktop's programs is recorded.
class MainFormReportsTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        SetShellOpenHandler([this](const QUrl &url) {
            Opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        SetShellOpenHandler(nullptr);
        MainFormTest::TearDown();
    }

    // The sample protocol (the golden protocol of the 2.0 calculation, or its scorings
    // repeated up to a number of responses) saved under the name, changed first.
    QString SaveSample(const QString &name, int responses = 0,
                       const std::function<void(TZERProgramFile &)> &change = {})
    {
        auto file = TGenericFile::NewFile<TZERProgramFile>(Path(name));
        TReportRunSample::FillProtocol(*file, responses);
        if (change)
            change(*file);
        file->Save();
        return Path(name);
    }

    TRichView *View(const QString &name) const { return FForm->findChild<TRichView *>(name); }
    QString Shown(const QString &view = "ResultsRichView") const { return View(view)->toPlainText(); }

    // The window shown and active, so that its shortcuts hold.
    void ShowActive()
    {
        Form().show();
        QApplication::setActiveWindow(&Form());
        ASSERT_TRUE(ZerTest::WaitForWindowActive(&Form()));
    }

    QList<QUrl> Opened;
};
