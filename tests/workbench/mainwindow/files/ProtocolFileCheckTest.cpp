/*
 * Tests the three steps of taking a protocol file. ProbeRefusal names the refusal for each kind of
 * file it cannot take, or returns nullopt. CheckProtocolFileContent asks its questions through
 * TFileCheckQuestions and returns whether the file is accepted and which session should get a new
 * protocol; it never writes the file. BuildProtocolFile then opens the file, adds that protocol
 * and sets the file's version data. RecordedQuestions stands in for the dialogs: it logs every
 * question in Asked and returns the answers the test set beforehand.
 */
#include "workbench/mainwindow/files/ProtocolFileCheck.h"

#include "core/globaldefs/DataKeys.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Exceptions.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/TestSupport.h"
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Answers the check's questions as told and records what it asked.
class RecordedQuestions : public TFileCheckQuestions
{
public:
    // Only the last refusal is kept, so each case is compared after its own check.
    void ShowRefusal(const QString &fileName, const TFileRefusal &refusal) override
    {
        Asked << "refused " + fileName;
        Refusal = refusal;
    }
    // Returns false until a test sets ReadOnlyAnswer, so by default a read-only file is refused.
    bool ConfirmReadOnly(const QString &fileName) override
    {
        Asked << "read-only " + fileName;
        return ReadOnlyAnswer;
    }
    // The session names arrive joined by "\r\n", with index starting at 0. The answer is the
    // position of SessionAnswer among them, or -1 when it is not listed; an empty SessionAnswer
    // declines the question.
    bool SelectSession(const QString &sessionNames, int &index) override
    {
        Asked << "select " + sessionNames;
        EXPECT_EQ(index, 0);
        const QStringList names = sessionNames.split("\r\n");
        index = names.indexOf(SessionAnswer);
        return !SessionAnswer.isEmpty();
    }

    QStringList Asked;
    TFileRefusal Refusal;
    bool ReadOnlyAnswer = false;
    QString SessionAnswer;
};

class ProtocolFileCheck : public ProcessFormatsTest
{
protected:
    QString Path(const QString &name) const { return FDir.filePath(name); }

    static QString SessionName(const TSession *session) { return session->GetData(DataKey::Name).ToString(); }

    ZerTest::SharedTextsScope FTexts;
    QTemporaryDir FDir;
    RecordedQuestions FQuestions;
};

} // namespace

TEST_F(ProtocolFileCheck, EachRefusalOfTheProbeInItsOrder)
{
    Samples::WriteUnknownFile(Path("unknown.zer"));
    Samples::WriteSystemFile(Path("ZERProg.bin"));
    Samples::WriteV1File(Path("old.rpd"));
    Samples::WriteNewerProtocolFile(Path("newer-en.zer"), "ZER-Program File Format");
    Samples::WriteNewerProtocolFile(Path("newer-no.zer"), "ZER-Program-filformat");
    Samples::WriteNewerProtocolFile(Path("newer-other.zer"), "Some Other Format");
    Samples::WriteGenericFile(Path("family.lgf"));
    Samples::WriteProtocolFile(Path("good.zer"));
    // Each case fails the probe in one way only, and names the message key and help context it
    // expects. A newer file whose description is neither of the two known ones is refused like a
    // generic file (CannotReadLGF), not as a newer one.
    const struct { const char *file; const char *key; int helpContext; } cases[] = {
        {"missing.zer", "FileNotFound", 2004},
        {"unknown.zer", "UnknownFileFormat", 2005},
        {"ZERProg.bin", "SystemFile", 2005},
        {"old.rpd", "CannotConvertv1", 2006},
        {"newer-en.zer", "CannotReadNewer", 2006},
        {"newer-no.zer", "CannotReadNewer", 2006},
        {"newer-other.zer", "CannotReadLGF", 2006},
        {"family.lgf", "CannotReadLGF", 2006},
    };
    for (const auto &c : cases) {
        const QString path = Path(c.file);
        EXPECT_EQ(ProbeRefusal(path), TFileRefusal({c.key, c.helpContext})) << c.file;
        // Cleared before each case, so each check must ask exactly one question: the refusal of
        // this file.
        FQuestions.Asked.clear();
        EXPECT_FALSE(CheckProtocolFileContent(path, FQuestions).Accepted) << c.file;
        EXPECT_EQ(FQuestions.Asked, QStringList("refused " + path)) << c.file;
        EXPECT_EQ(FQuestions.Refusal.MessageKey, c.key) << c.file;
    }
    // A proper protocol file passes the probe.
    EXPECT_EQ(ProbeRefusal(Path("good.zer")), std::nullopt);

    // A file that is there but cannot be read says why (a folder in its place binds
    // root too), instead of passing for one of unknown format.
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.zer"));
    const QString folder = Path("folder.zer");
    // Here the refusal has no message key but carries its own text. The whole refusal is compared,
    // text included.
    const TFileRefusal unreadable(QString(), 2005, "The file cannot be read: Access is denied");
    EXPECT_EQ(ProbeRefusal(folder), unreadable);
    FQuestions.Asked.clear();
    EXPECT_FALSE(CheckProtocolFileContent(folder, FQuestions).Accepted);
    EXPECT_EQ(FQuestions.Asked, QStringList("refused " + folder));
    EXPECT_EQ(FQuestions.Refusal, unreadable);
}

TEST_F(ProtocolFileCheck, AFileWithItsProtocolIsAcceptedWithoutQuestions)
{
    Samples::WriteProtocolFile(Path("good.zer"));
    const TFileCheckResult result = CheckProtocolFileContent(Path("good.zer"), FQuestions);
    EXPECT_TRUE(result.Accepted);
    // A file that already has its protocol needs no session for a new one, which the result gives
    // as -1.
    EXPECT_EQ(result.SessionForProtocol, -1);
    EXPECT_TRUE(FQuestions.Asked.isEmpty());
}

// "Read-only" is a file without the owner's write bit, so that the question comes for root too.
TEST_F(ProtocolFileCheck, AReadOnlyFileIsOpenedOnlyWhenConfirmed)
{
    const QString path = Path("locked.zer");
    Samples::WriteProtocolFile(path);
    // Only read bits remain, so the owner's write bit is gone even when the test runs as root.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    const QByteArray before = ZerTest::ReadWholeFile(path);

    // With the default answer false the file is refused; with true it is accepted. Either way the
    // question is asked once per check, so twice in all, and the file's bytes stay unchanged.
    EXPECT_FALSE(CheckProtocolFileContent(path, FQuestions).Accepted);
    FQuestions.ReadOnlyAnswer = true;
    EXPECT_TRUE(CheckProtocolFileContent(path, FQuestions).Accepted);
    EXPECT_EQ(FQuestions.Asked, QStringList({"read-only " + path, "read-only " + path}));
    EXPECT_EQ(ZerTest::ReadWholeFile(path), before);
}

TEST_F(ProtocolFileCheck, AFileWithoutRorschachProtocolGetsOneInTheChosenSessionWhenBuilt)
{
    const QString path = Path("bare.zer");
    Samples::WriteFileWithoutRorschachProtocol(path);
    const QByteArray before = ZerTest::ReadWholeFile(path);

    // SessionAnswer is still empty, so the one session question is declined and the file is
    // refused.
    EXPECT_FALSE(CheckProtocolFileContent(path, FQuestions).Accepted);
    ASSERT_EQ(FQuestions.Asked.size(), 1);
    const QStringList names = FQuestions.Asked[0].mid(QString("select ").size()).split("\r\n");
    // The two names are compared as a set, because the test does not fix their order; the chosen
    // index below is taken from the order actually listed.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), QSet<QString>({"First", "Second"}));

    FQuestions.SessionAnswer = "Second";
    const TFileCheckResult result = CheckProtocolFileContent(path, FQuestions);
    ASSERT_TRUE(result.Accepted);
    EXPECT_EQ(result.SessionForProtocol, names.indexOf("Second"));
    EXPECT_EQ(ZerTest::ReadWholeFile(path), before) << "the check never writes the file";

    // The added protocol makes the built file modified before it is saved. The first protocol of
    // Second is Protocol1, and its scoring is tied to the session by its Id. The file on disk
    // stays as it was, because building does not save.
    const auto file = BuildProtocolFile(path, Path("ZERProg.bin"), "2.2.1.115", result.SessionForProtocol);
    EXPECT_TRUE(file->Modified());
    TSession *session = file->CurrentSession();
    EXPECT_EQ(SessionName(session), "Second");
    ASSERT_EQ(session->ProtocolCount(), 1);
    EXPECT_EQ(file->CurrentProtocol()->AsString(), "Protocol1");
    ASSERT_NE(file->CurrentScoring(), nullptr);
    EXPECT_EQ(file->CurrentScoring()->InSessionId(), session->Id());
    EXPECT_EQ(ZerTest::ReadWholeFile(path), before);
}

TEST_F(ProtocolFileCheck, TheProtocolNumberFollowsTheSessionsProtocols)
{
    const QString path = Path("bare.zer");
    Samples::WriteFileWithoutRorschachProtocol(path);
    const auto inspected = TGenericFile::OpenFile<TZERProgramFile>(path, true);
    const QStringList names = inspected->Person()->GetSessionNames().split("\r\n");
    // Building in First gives Protocol2, not Protocol1 as in Second: the number follows the
    // protocols the session already holds. The empty system path is accepted here.
    const auto file = BuildProtocolFile(path, QString(), "2.2", names.indexOf("First"));
    EXPECT_EQ(SessionName(file->CurrentSession()), "First");
    EXPECT_EQ(file->CurrentProtocol()->AsString(), "Protocol2");
}

TEST_F(ProtocolFileCheck, AFileThatNoSessionGivesARorschachProtocolIsNotBuilt)
{
    const QString path = Path("bare.zer");
    Samples::WriteFileWithoutRorschachProtocol(path);
    // Without a chosen session the bare file cannot get a Rorschach protocol, so building throws.
    EXPECT_THROW(BuildProtocolFile(path, QString(), "2.2"), Exception);
}

TEST_F(ProtocolFileCheck, BuildingMarksTheDefaultFileSignsAndUpdatesOldDescriptions)
{
    Samples::WriteProtocolFile(Path("good.zer"), "R-7");
    // Opening a file that already has its protocol changes nothing, so it is not modified. Saving
    // it writes the given version string into the ZER-Program item of the file version.
    const auto opened = BuildProtocolFile(Path("good.zer"), Path("ZERProg.bin"), "2.2.1.115");
    EXPECT_FALSE(opened->Modified());
    EXPECT_EQ(opened->FileName(), Path("good.zer"));
    EXPECT_EQ(opened->FileVersion()->DataType(), fdtSingle);
    EXPECT_EQ(opened->Person()->GetData(DataKey::RefNo).ToString(), "R-7");
    opened->Save();
    EXPECT_EQ(TGenericFile::OpenFile<TZERProgramFile>(Path("good.zer"), true)
                  ->FileVersion()->FindItem(QStringLiteral("ZER-Program"))->AsString(),
              "2.2.1.115");

    // Building from the system file's own path, which was never written in this test, creates
    // nothing on disk. It marks the data as a system file, which ProbeRefusal reports as
    // SystemFile once saved.
    const auto defaults = BuildProtocolFile(Path("ZERProg.bin"), Path("ZERProg.bin"), "2.2");
    EXPECT_FALSE(QFile::exists(Path("ZERProg.bin")));
    EXPECT_EQ(defaults->FileVersion()->DataType(), fdtSystemFile);
    defaults->Save();
    EXPECT_EQ(ProbeRefusal(Path("ZERProg.bin"))->MessageKey, "SystemFile");

    // An empty path gives an unnamed, unmodified file.
    const auto unnamed = BuildProtocolFile(QString(), Path("ZERProg.bin"), "2.2");
    EXPECT_EQ(unnamed->FileName(), "");
    EXPECT_FALSE(unnamed->Modified());

    // A file of the first releases: the Norwegian description without the signature.
    auto first = TGenericFile::NewFile<TZERProgramFile>(Path("first.zer"));
    first->SetFileVersion(std::make_unique<TFileVersion>("2.0", fdtSingle, "ZER-Program-filformat"));
    first->SaveToFile(Path("first.zer"));
    // The old version string 2.0 is kept, while the description is replaced with the current one.
    const auto upgraded = BuildProtocolFile(Path("first.zer"), QString(), "2.2");
    EXPECT_EQ(upgraded->FileVersion()->VersionStr(), "2.0");
    EXPECT_EQ(upgraded->FileVersion()->Description(), "ZER-Program File Format");
}
