#pragma once

#include "core/zerdefs/ZERProgramDefs.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/support/SharedTexts.h"
#include "workbench/recording/RecordingSystem.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A new protocol file of the main program in a temporary folder (one session with its
// Rorschach protocol and first scoring), the shared texts in English (US), and the
// 2.0 system that the main window records. SaveAndReload writes the file and reads it
// back through the core, as the next session of the program would (which clears the
// modified state after loading).
class RecordingTest : public ProcessFormatsTest
{
protected:
    RecordingTest() { File = TGenericFile::NewFile<TZERProgramFile>(Path()); }
    ~RecordingTest() override { File.reset(); }

    QString Path() const { return FDir.filePath(QStringLiteral("protocol.zer")); }

    void SaveAndReload()
    {
        File->SaveToFile(Path());
        File = TGenericFile::OpenFile<TZERProgramFile>(Path(), true);
        File->SetModified(false);
    }

    TPerson *Person() const { return File->Person(); }
    TSession *Session() const { return File->CurrentSession(); }
    TRoProtocol *Protocol() const { return File->CurrentProtocol(); }
    TScoring *Scoring() const { return File->CurrentScoring(); }
    TCard *Card(TCards card) const { return Protocol()->GetCard(card); }

    const TRecordingSystem System = ZERv20RecordingSystem();
    std::unique_ptr<TZERProgramFile> File;

private:
    ZerTest::SharedTextsScope FTexts;
    QTemporaryDir FDir;
};

// The seven category lines of a 2.0 scoring, each ended by CR LF.
inline QString ScoringLines(const QStringList &categories)
{
    QString text;
    for (const QString &category : categories)
        text += category + QStringLiteral("\r\n");
    return text;
}
