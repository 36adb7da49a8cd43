#include "converter/base/ConversionRun.h"
#include "converter/base/ConverterTexts.h"

#include "converter/spss/SPSSLayout.h"
#include "converter/spss/SPSSSyntaxFile.h"
#include "core/globaldefs/DataKeys.h"
#include "core/support/CoreRevision.h"
#include "core/support/StrUtils.h"
#include "core/support/WinErrorText.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FolderSyncNotes.h"
#include "tests/converter/base/ConverterTestFiles.h"
#include "tests/converter/spss/SPSSTestSupport.h"
#include "tests/converter/v1x/V1xTestFiles.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString StartPrefix = QStringLiteral("Starting conversion at ");

// A colleague of the tests run as root, who shares a folder with the file's owner.
constexpr uid_t OwnerId = 61001;
constexpr uid_t ColleagueId = 61002;

// Makes every lock of an open file description fail in this process as on a file
// system without locks (ENOLCK, as an NFS mount without its lock service gives): the
// process then sees no lock that another process holds, as over a share or a FUSE
// mount that does not pass locks on. False where it cannot.
bool FailFileLocks()
{
#if defined(__x86_64__)
    constexpr quint32 arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr quint32 arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    const auto load = [](quint32 offset) { return sock_filter{BPF_LD | BPF_W | BPF_ABS, 0, 0, offset}; };
    const auto unlessEqual = [](quint32 value, quint8 skip) {
        return sock_filter{BPF_JMP | BPF_JEQ | BPF_K, 0, skip, value};
    };
    const auto answer = [](quint32 value) { return sock_filter{BPF_RET | BPF_K, 0, 0, value}; };
    sock_filter filter[] = {
        load(offsetof(seccomp_data, arch)),    unlessEqual(arch, 5),
        load(offsetof(seccomp_data, nr)),      unlessEqual(__NR_fcntl, 3),
        load(offsetof(seccomp_data, args[1])), unlessEqual(F_OFD_SETLK, 1),
        answer(SECCOMP_RET_ERRNO | ENOLCK),    answer(SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{quint16(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

class ConversionRun : public ProcessFormatsTest
{
protected:
    ConversionRun()
    {
        ConverterTest::PrepareCore();
        QDir().mkpath(In());
        QDir().mkpath(Out());
        // A run logs every note of a folder not synced: none left by another test.
        TakeFoldersNotSynced();
    }

    QString In(const QString &name = QString()) const { return TStrUtils::JoinPath(FDir.filePath("in"), name); }
    QString Out(const QString &name = QString()) const { return TStrUtils::JoinPath(FDir.filePath("out"), name); }

    QString V1xFile(const QString &name)
    {
        ConverterTest::WriteV1xProtocol(In(name));
        return In(name);
    }
    // A v1.x file of the oldest structure, which reading upgrades and writes back.
    QString OldV1xFile(const QString &name)
    {
        using namespace V1xTest;
        TProtocolTree tree;
        Put<TStreamStringObj>(*tree.Root, "JrnNrEdit", "J-1");
        tree.Session->Add(MakeGrid("SvarI", {{"1", "bat", ""}}));
        WriteStreamFile(In(name), *tree.Root);
        return In(name);
    }
    QString ProtocolFile(const QString &name, const QString &refNo = QStringLiteral("AB-12/3"))
    {
        ConverterTest::SaveGoldenProtocol(In(name), refNo);
        return In(name);
    }

    void V1xRun(const QStringList &sources)
    {
        FOptions.State = cvsZERv1xTo20;
        FOptions.SourceFiles = sources;
        FOptions.TargetFiles = Out("*.zer");
    }
    void SPSSRun(const QStringList &sources)
    {
        FOptions.State = cvsZERv20ToSPSS;
        FOptions.SourceFiles = sources;
        FOptions.TargetFiles = Out("SPSS.txt");
    }

    // The log lines after the start line.
    QStringList Run()
    {
        FLog.clear();
        FProgress.clear();
        TConversionRun run(FOptions, Texts());
        run.OnLog = [this](const QString &line) { FLog << line; };
        run.OnProgress = [this](int done, int total) {
            FProgress << QString("%1/%2").arg(done).arg(total);
            if (FAtProgress)
                FAtProgress(FProgress.last());
            if (done == FFailAtProgress)
                throw std::runtime_error("the progress failed");
        };
        run.OnConfirmOverwrite = [this](const QString &fileName, const QString &key) {
            FQuestions << key + ": " + fileName;
            return FAnswer;
        };
        run.OnOpenSyntaxFile = [this](const QString &file, const QString &folder) {
            FOpened << file << folder;
            return true;
        };
        run.Execute();
        FRun = {run.Converted(), run.Errors(), run.Skipped(), run.FileKeysMade()};
        EXPECT_TRUE(!FLog.isEmpty() && FLog.first().startsWith(StartPrefix)) << FLog.join('\n').toStdString();
        return FLog.mid(1);
    }

    // A run of its own, as another copy of Recaster makes it: its log lines after the start
    // line.
    static QStringList OtherRun(const TConversionOptions &options)
    {
        QStringList log;
        TConversionRun run(options, Texts());
        run.OnLog = [&log](const QString &line) { log << line; };
        run.Execute();
        return log.mid(1);
    }

    // A run of its own in a child process, as another copy of Recaster on another
    // machine makes it, after `prepare` ran there: its log lines after the start line, or
    // one line that says why the child failed.
    static QStringList ChildRun(const TConversionOptions &options, const std::function<bool()> &prepare = {})
    {
        const std::optional<QByteArray> log = ZerTest::ChildOutput([&] {
            return prepare && !prepare() ? QByteArray("the child could not prepare")
                                         : OtherRun(options).join('\n').toUtf8();
        });
        return log ? QString::fromUtf8(*log).split('\n') : QStringList({"the child failed"});
    }

    static TTextLookup Texts()
    {
        return [](const QString &key) {
            static const TTranslatedStrings strings = ConvertFormStrings();
            QString text;
            return strings.FindString(key, 0, text) ? text : "[" + key + "]";
        };
    }
    static QString Failed(const QString &message) { return "ERROR - Conversion failed. " + message + "."; }

    const TCoreRevisionScope FRevision{TCoreRevision::Companion};
    QTemporaryDir FDir;
    TConversionOptions FOptions;
    QStringList FLog;
    QStringList FProgress;
    QStringList FQuestions;
    QStringList FOpened;
    bool FAnswer = true;
    int FFailAtProgress = -1; // the progress of this many files raises
    std::function<void(const QString &progress)> FAtProgress; // called with each progress ("1/2")
    struct
    {
        int Converted, Errors, Skipped, FileKeysMade;
    } FRun{};
};

TEST(ConversionRunTargets, AV1xTargetIsTheSourceNameInTheFolderAndExtensionOfTheMask)
{
    const struct {
        const char *Mask, *Source, *Target;
    } cases[] = {
        {"/out/*.zer", "/in/a.rpd", "/out/a.zer"},
        {"/out/x.zpf", "/in/sub/b.old.rpd", "/out/b.old.zpf"},
        {"/out/*.zer", "/in/noext", "/out/noext.zer"},
        {"/out/", "/in/a.rpd", "/out/a."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TConversionRun::V1xTargetName(c.Mask, c.Source), c.Target) << c.Mask << " " << c.Source;
}

TEST(ConversionRunSources, AddedFilesThatTheListHoldsInAnyCaseAreLeftOut)
{
    QStringList list = {"/in/A.zer", "/in/b.zer"};
    AppendNewFiles(list, {"/in/a.ZER", "/in/c.zer", "/in/C.zer", "/in/d.zer"});
    EXPECT_EQ(list, QStringList({"/in/A.zer", "/in/b.zer", "/in/c.zer", "/in/d.zer"}));
}

TEST_F(ConversionRun, V1xFilesAreConvertedOneTargetEach)
{
    const QString a = V1xFile("a.rpd");
    const QString b = V1xFile("b.rpd");
    V1xRun({a, b});

    EXPECT_EQ(Run(), QStringList({a + ": OK", Out("a.zer: OK"), b + ": OK", Out("b.zer: OK"),
                                  "2 files were converted", "No errors encountered"}));
    EXPECT_EQ(FProgress, QStringList({"0/2", "1/2", "2/2", "0/2"}));
    for (const QString &target : {Out("a.zer"), Out("b.zer")}) {
        const auto file = TGenericFile::OpenFile<TZERProgramFile>(target, true);
        EXPECT_EQ(file->Person()->GetData(DataKey::RefNo).ToString(), "J-17");
    }
    EXPECT_TRUE(FQuestions.isEmpty());
}

TEST_F(ConversionRun, AFailedV1xFileIsLoggedWithItsErrorAndTheRunGoesOn)
{
    const QString broken = In("broken.rpd");
    ConverterTest::WriteBrokenV1xFile(broken);
    const QString good = V1xFile("good.rpd");
    V1xRun({broken, good});

    const QStringList log = Run();
    ASSERT_EQ(log.size(), 6) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith(broken + ": ERROR - Conversion failed. ")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(".")) << log[0].toStdString();
    EXPECT_EQ(log[1], Out("broken.zer") + log[0].mid(broken.size()));
    EXPECT_EQ(log.mid(2), QStringList({good + ": OK", Out("good.zer: OK"), "1 files were converted",
                                       "1 errors were encountered"}));
    EXPECT_FALSE(QFile::exists(Out("broken.zer")));
}

// A source of the oldest structure whose upgraded copy cannot take its place (here a
// folder where the temporary file would go) stays as it was; the log says so with the
// reason, and the file is converted from the upgraded data.
TEST_F(ConversionRun, AnOldSourceThatCannotBeRewrittenIsLoggedAndConverted)
{
    const QString old = OldV1xFile("old.rpd");
    const QByteArray original = ZerTest::ReadWholeFile(old);
    ASSERT_TRUE(QDir(In()).mkdir(".zerblocked"));
    V1xRun({old});

    QStringList log;
    {
        ZerTest::TemporaryNameScope names(QStringLiteral(".zerblocked"));
        log = Run();
    }
    EXPECT_EQ(log, QStringList({old + ": WARNING - The file could not be brought up to date in its place and is left "
                                      "as it was (Cannot create file \"" + old + "\". The file exists); it was converted "
                                      "from the updated copy in memory",
                                old + ": OK", Out("old.zer: OK"), "1 files were converted", "No errors encountered"}));
    EXPECT_EQ(ZerTest::ReadWholeFile(old), original);
    const auto file = TGenericFile::OpenFile<TZERProgramFile>(Out("old.zer"), true);
    EXPECT_EQ(file->Person()->GetData(DataKey::RefNo).ToString(), "J-1");
}

TEST_F(ConversionRun, OnlyLogErrorsLeavesTheTargetLineOfASuccess)
{
    const QString broken = In("broken.rpd");
    ConverterTest::WriteBrokenV1xFile(broken);
    const QString a = V1xFile("a.rpd");
    const QString b = V1xFile("b.rpd");
    V1xRun({a, broken, b});
    FOptions.OnlyLogErrors = true;

    const QStringList log = Run();
    ASSERT_EQ(log.size(), 6) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], Out("a.zer: OK"));
    EXPECT_TRUE(log[1].startsWith(broken + ": ERROR"));
    EXPECT_TRUE(log[2].startsWith(Out("broken.zer: ERROR")));
    EXPECT_EQ(log.mid(3), QStringList({Out("b.zer: OK"), "2 files were converted", "1 errors were encountered"}));
}

TEST_F(ConversionRun, BreakOnErrorEndsTheRunAfterTheFailedFile)
{
    const QString broken = In("broken.rpd");
    ConverterTest::WriteBrokenV1xFile(broken);
    const QString a = V1xFile("a.rpd");
    V1xRun({broken, a});
    FOptions.BreakOnError = true;

    const QStringList log = Run();
    ASSERT_EQ(log.size(), 5) << log.join('\n').toStdString();
    EXPECT_EQ(log.mid(2), QStringList({"Conversion aborted", "0 files were converted", "1 errors were encountered"}));
    EXPECT_FALSE(QFile::exists(Out("a.zer")));
}

TEST_F(ConversionRun, ExistingTargetsAreConfirmedOnceForTheWholeRun)
{
    const QStringList sources = {V1xFile("a.rpd"), V1xFile("b.rpd"), V1xFile("c.rpd")};
    ZerTest::WriteWholeFile(Out("b.zer"), "old");
    ZerTest::WriteWholeFile(Out("c.zer"), "old");
    V1xRun(sources);
    FOptions.ConfirmOverwrite = true;

    FAnswer = false;
    EXPECT_EQ(Run(), QStringList({"0 files were converted", "No errors encountered"}));
    EXPECT_EQ(FQuestions, QStringList({"TargetsOverwrite: " + Out("b.zer")}));
    EXPECT_EQ(ZerTest::ReadWholeFile(Out("b.zer")), "old");
    EXPECT_FALSE(QFile::exists(Out("a.zer")));

    FAnswer = true;
    FQuestions.clear();
    EXPECT_EQ(Run().mid(6), QStringList({"3 files were converted", "No errors encountered"}));
    EXPECT_EQ(FQuestions.size(), 1);
    EXPECT_NE(ZerTest::ReadWholeFile(Out("b.zer")), "old");

    FOptions.ConfirmOverwrite = false;
    FQuestions.clear();
    Run();
    EXPECT_TRUE(FQuestions.isEmpty());
}

// A source that cannot be read, or is too large to be a protocol, is skipped with the
// reason, never read whole.
TEST_F(ConversionRun, UnreadableAndHugeSourcesAreSkippedWithTheReason)
{
    const QString folder = In("folder.rpd");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString huge = In("huge.zer");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 30)) << "a sparse file of 1 GB";
    }
    V1xRun({folder, huge});
    EXPECT_EQ(Run(), QStringList({folder + ": The file cannot be read: Access is denied",
                                  huge + ": The file is 1024.0 MB, larger than any protocol file can be (at most 64 "
                                         "MB), and was not read",
                                  "0 files were converted", "2 files were skipped", "No errors encountered"}));
}

TEST_F(ConversionRun, FilesOfTheWrongKindAreSkippedWithTheirReason)
{
    const QString v1x = V1xFile("old.rpd");
    const QString protocol = ProtocolFile("new.zer");
    const QString missing = In("missing.rpd");
    const QString text = In("notes.txt");
    ZerTest::WriteWholeFile(text, "just some text");
    const QString generic = In("generic.lgf");
    ConverterTest::WriteGenericFile(generic);
    const QString system = In("system.zer");
    ConverterTest::WriteGenericFile(system, true);

    V1xRun({missing, text, system, protocol, generic, v1x});
    EXPECT_EQ(Run(), QStringList({missing + ": File not found", text + ": Unknown file format",
                                  system + ": Cannot convert system file", protocol + ": File is not version 1.x",
                                  generic + ": File is not version 1.x", v1x + ": OK", Out("old.zer: OK"),
                                  "1 files were converted", "5 files were skipped", "No errors encountered"}));
    EXPECT_EQ(FRun.Skipped, 5);

    SPSSRun({missing, text, system, v1x, generic, protocol});
    EXPECT_EQ(Run(), QStringList({missing + ": File not found", text + ": Unknown file format",
                                  system + ": Cannot convert system file",
                                  v1x + ": Cannot convert version 1.x files to SPSS data file",
                                  generic + ": This version cannot read Lumero Generic File Format. Please obtainlatest "
                                            "version of the program.",
                                  protocol + ": OK", "Data saved to " + Out("SPSS.txt"), "1 files were converted",
                                  "5 files were skipped", "No errors encountered"}));
}

TEST_F(ConversionRun, ATargetFolderThatCannotBeMadeEndsTheRunWithoutSummary)
{
    ZerTest::WriteWholeFile(FDir.filePath("file"), "a file, not a folder");
    const QString a = V1xFile("a.rpd");
    const QString noFolder = "ERROR - The target names no folder. Choose a target folder";
    const struct
    {
        QString Target, Message;
    } cases[] = {
        {"", noFolder},
        {"*.zer", noFolder},
        {FDir.filePath("file/sub/*.zer"), "ERROR - Could not create directory " + FDir.filePath("file/sub")},
    };
    for (const auto &c : cases) {
        V1xRun({a});
        FOptions.TargetFiles = c.Target;
        EXPECT_EQ(Run(), QStringList({c.Message})) << c.Target.toStdString();
    }
    V1xRun({a});
    FOptions.TargetFiles = FDir.filePath("new/deeper/*.zer");
    EXPECT_EQ(Run().last(), "No errors encountered");
    EXPECT_TRUE(QFile::exists(FDir.filePath("new/deeper/a.zer")));
}

TEST_F(ConversionRun, TheSameFileTwiceIsConvertedTwiceButNoOtherSourceReplacesItsTarget)
{
    const QString a = V1xFile("a.rpd");
    QDir().mkpath(In("other"));
    const QString otherA = V1xFile("other/a.rpd");
    V1xRun({a, a, otherA});

    const QStringList log = Run();
    ASSERT_EQ(log.size(), 8) << log.join('\n').toStdString();
    EXPECT_EQ(log.mid(0, 4), QStringList({a + ": OK", Out("a.zer: OK"), a + ": OK", Out("a.zer: OK")}));
    EXPECT_EQ(log[4], otherA + ": " + Failed("The target " + Out("a.zer") + " was already written from another source file"));
    EXPECT_EQ(log.mid(6), QStringList({"2 files were converted", "1 errors were encountered"}));

    // A mask into the sources' folder with their extension would replace them.
    V1xRun({a});
    FOptions.TargetFiles = In("*.rpd");
    const QByteArray before = ZerTest::ReadWholeFile(a);
    EXPECT_EQ(Run().first(), a + ": " + Failed("The target " + a + " is one of the source files"));
    EXPECT_EQ(ZerTest::ReadWholeFile(a), before);
}

// The checks of each target against the run's sources and earlier targets cost the
// same for every file: three file keys (its source once for the run, then its target
// and its source), never a walk over all sources for each file. A file that fails at
// once, listed many times, shows the checks alone. (bench_converter_run measures it.)
TEST_F(ConversionRun, TheTargetChecksOfAV1xRunGrowWithTheNumberOfFilesAlone)
{
    ConverterTest::WriteBrokenV1xFile(In("broken.rpd"));
    for (const int files : {1, 40, 400}) {
        V1xRun(QStringList(files, In("broken.rpd")));
        Run();
        EXPECT_EQ(FRun.Errors, files);
        EXPECT_EQ(FRun.FileKeysMade, 3 * files) << files << " files";
    }
}

TEST_F(ConversionRun, ACoscoringFileOfTheSameNameIsImportedWhenAsked)
{
    const QString a = V1xFile("a.rpd");
    QDir().mkpath(In("co"));
    ConverterTest::WriteV1xProtocol(In("co/a.rpd"), "co");
    V1xRun({a});
    FOptions.ImportCoscoring = true;
    FOptions.CoscoringFolder = In("co");
    Run();
    const auto file = TGenericFile::OpenFile<TZERProgramFile>(Out("a.zer"), true);
    EXPECT_EQ(file->ZERSystem()->ScoringCount(), 4); // original and coscoring, each converted

    FOptions.CoscoringFolder = In("nowhere");
    Run();
    EXPECT_EQ(TGenericFile::OpenFile<TZERProgramFile>(Out("a.zer"), true)->ZERSystem()->ScoringCount(), 2);
}

// --- SPSS ------------------------------------------------------------------------------

TEST_F(ConversionRun, TwoProtocolsGiveADataFileAndASyntaxThatPsppLoads)
{
    SPSSRun({ProtocolFile("one.zer", "A-1"), ProtocolFile("two.zer", "B-2")});
    FOptions.MakeSyntax = true;
    FOptions.VersionText = "Version 1.2.3.4";

    const QStringList log = Run();
    const QString syntax = Out("LoadZERData.sps");
    EXPECT_EQ(log.mid(2), QStringList({"Data saved to " + Out("SPSS.txt"), "SPSS syntax file generated: " + syntax,
                                       "2 files were converted", "No errors encountered"}));
    EXPECT_TRUE(FOpened.isEmpty());
    const QStringList lines = LoadStringsFromFile(Out("SPSS.txt"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], SPSSTest::DataFieldNames().join('\t'));
    for (const QString &line : lines)
        EXPECT_EQ(line.split('\t').size(), SPSSFieldCount);
    EXPECT_TRUE(lines[1].startsWith("1\t\"A-1"));
    EXPECT_TRUE(lines[2].startsWith("3\t\"B-2")) << "the header row counts from the second file on";

    if (SPSSTest::PsppProgram().isEmpty())
        GTEST_SKIP() << "GNU PSPP (pspp) is not installed: the data file cannot be loaded";
    const SPSSTest::TPsppRun pspp = SPSSTest::RunLoadSyntax(Out("SPSS.txt"), false, FDir.path());
    ASSERT_TRUE(SPSSTest::RanCleanly(pspp)) << pspp.Output.toStdString();
    const auto saved = SPSSTest::SavedValues(SPSSTemporaryFileName(), FDir.path());
    EXPECT_EQ(saved.value("idno"), QStringList({"1", "3"}));
    EXPECT_EQ(saved.value("refno"), QStringList({"A-1", "B-2"}));
}

TEST_F(ConversionRun, AConvertedV1xDurationLoadsIntoTheNumericDurationOfTheTemplate)
{
    V1xRun({V1xFile("a.rpd")});
    Run();
    SPSSRun({Out("a.zer")});
    const QStringList log = Run();
    EXPECT_EQ(log.last(), "No errors encountered") << log.join('\n').toStdString();
    const QStringList lines = LoadStringsFromFile(Out("SPSS.txt"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].split('\t').at(6), "0.03125"); // 45 minutes

    if (SPSSTest::PsppProgram().isEmpty())
        GTEST_SKIP() << "GNU PSPP (pspp) is not installed: the data file cannot be loaded";
    const SPSSTest::TPsppRun pspp = SPSSTest::RunLoadSyntax(Out("SPSS.txt"), false, FDir.path());
    ASSERT_TRUE(SPSSTest::RanCleanly(pspp)) << pspp.Output.toStdString();
    EXPECT_EQ(SPSSTest::SavedValues(SPSSTemporaryFileName(), FDir.path()).value("duration"), QStringList({"0.03125"}));
}

TEST_F(ConversionRun, AFailedProtocolAddsNoRowAndNoSyntax)
{
    const QString good = ProtocolFile("good.zer");
    const QString empty = In("empty.zer"); // too few responses to calculate
    TGenericFile::NewFile<TZERProgramFile>(empty)->SaveToFile(empty);
    SPSSRun({empty, good});
    FOptions.MakeSyntax = true;

    const QStringList log = Run();
    ASSERT_EQ(log.size(), 6) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith(empty + ": ERROR - Conversion failed. ")) << log[0].toStdString();
    EXPECT_EQ(log.mid(1), QStringList({good + ": OK", "Data saved to " + Out("SPSS.txt"),
                                       "SPSS syntax file not generated, because of the errors above",
                                       "1 files were converted", "1 errors were encountered"}));
    const QStringList lines = LoadStringsFromFile(Out("SPSS.txt"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], SPSSTest::DataFieldNames().join('\t'));
    EXPECT_TRUE(lines[1].startsWith("1\t")); // no partial row before it
    EXPECT_FALSE(QFile::exists(Out("LoadZERData.sps")));

    FOptions.BreakOnError = true;
    FOptions.SourceFiles = {good, empty, good};
    EXPECT_EQ(Run().mid(2, 2), QStringList({"Conversion aborted", "Data saved to " + Out("SPSS.txt")}));
    EXPECT_EQ(LoadStringsFromFile(Out("SPSS.txt")).size(), 2);
}

// An error that escapes the run (here the progress handler's) still leaves the rows made
// before it in the data file, as a run of those files alone writes them.
TEST_F(ConversionRun, ARunStoppedByAnErrorKeepsTheRowsMadeSoFar)
{
    const QString good = ProtocolFile("good.zer");
    SPSSRun({good, good});
    Run();
    const QByteArray twoFiles = ZerTest::ReadWholeFile(Out("SPSS.txt"));
    ASSERT_EQ(LoadStringsFromFile(Out("SPSS.txt")).size(), 3) << "the header and two rows";
    ASSERT_TRUE(QFile::remove(Out("SPSS.txt")));

    FOptions.SourceFiles = {good, good, good};
    FFailAtProgress = 2;
    EXPECT_THROW(Run(), std::runtime_error);
    EXPECT_TRUE(ZerTest::ReadWholeFile(Out("SPSS.txt")) == twoFiles);
}

// A damaged protocol's error and its reason come on two lines; the log keeps one line
// per file, each beginning with the file's name.
TEST_F(ConversionRun, AProtocolThatCannotBeLoadedGivesOneLogLine)
{
    const QString good = ProtocolFile("good.zer");
    const QString damaged = In("damaged.zer");
    ZerTest::WriteWholeFile(damaged, ZerTest::ReadWholeFile(good).left(600));
    SPSSRun({damaged, good});

    const QStringList log = Run();
    ASSERT_EQ(log.size(), 5) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith(damaged + ": " + Failed("Could not load file " + damaged + ". ").chopped(1)))
        << log[0].toStdString();
    EXPECT_GT(log[0].size(), Failed("Could not load file " + damaged).size()) << "the reason is kept";
    EXPECT_FALSE(log[0].contains('\n') || log[0].contains('\r'));
    EXPECT_FALSE(log[0].contains("..")) << log[0].toStdString();
    EXPECT_EQ(log[1], good + ": OK");
}

// The rows reached no file: the log says so with the system's reason and still ends
// with the summary, and no load syntax is made for a data file that is not there.
TEST_F(ConversionRun, ADataFileThatCannotBeWrittenEndsTheLogWithTheErrorAndTheSummary)
{
    const QString good = ProtocolFile("good.zer");
    SPSSRun({good});
    FOptions.MakeSyntax = true;
    QDir().mkpath(Out("SPSS.txt")); // a folder in the data file's place

    const QStringList log = Run();
    ASSERT_EQ(log.size(), 5) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], good + ": OK");
    EXPECT_TRUE(log[1].startsWith("ERROR - The data could not be saved. Cannot create file \"" + Out("SPSS.txt") + "\". "))
        << log[1].toStdString();
    EXPECT_EQ(log.mid(2), QStringList({"SPSS syntax file not generated, because of the errors above",
                                       "0 files were converted", "1 errors were encountered"}));
    EXPECT_EQ(FRun.Errors, 1);
    EXPECT_FALSE(QFile::exists(Out("LoadZERData.sps")));
}

// The syntax file is Windows-1252: a data file or template whose path it cannot hold
// would be a file that SPSS does not find. The run refuses before it writes anything.
TEST_F(ConversionRun, APathThatTheSyntaxFileCannotHoldIsRefusedBeforeTheRun)
{
    const QString good = ProtocolFile("good.zer");
    const QString omega = QString::fromUtf8("Ω");
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    const QString dataHome = FDir.filePath(QString::fromUtf8("data-Ω-😀"));
    const QString outside = Out(omega + "/SPSS.txt");
    for (const bool templateOutside : {false, true}) {
        SPSSRun({good});
        FOptions.MakeSyntax = true;
        if (templateOutside)
            qputenv("XDG_DATA_HOME", dataHome.toUtf8());
        else
            FOptions.TargetFiles = outside;
        const QString path = templateOutside ? SPSSTemplateFileName() : outside;
        const QString lacking = templateOutside ? QString::fromUtf8("Ω 😀") : omega;
        const QStringList log = Run();
        qputenv("XDG_DATA_HOME", savedDataHome);
        EXPECT_EQ(log, QStringList({"ERROR - " + path + " cannot be written in the SPSS syntax file: "
                                    "Windows-1252 lacks the characters " + lacking}));
        EXPECT_EQ(FRun.Converted, 0);
        EXPECT_FALSE(QFileInfo::exists(Out(omega)));
        EXPECT_FALSE(QFileInfo::exists(Out("SPSS.txt")));
    }
    // Without the syntax the data file may have any name.
    SPSSRun({good});
    FOptions.MakeSyntax = false;
    FOptions.TargetFiles = outside;
    EXPECT_EQ(Run().last(), "No errors encountered");
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(ConversionRun, TheHeaderRowStandsFirstWhateverTheFirstFileIs)
{
    const QString good = ProtocolFile("good.zer");
    SPSSRun({In("missing.zer"), good});
    Run();
    QStringList lines = LoadStringsFromFile(Out("SPSS.txt"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], SPSSTest::DataFieldNames().join('\t'));

    SPSSRun({In("missing.zer")});
    Run();
    EXPECT_EQ(LoadStringsFromFile(Out("SPSS.txt")), QStringList({SPSSTest::DataFieldNames().join('\t')}));

    SPSSRun({good});
    FOptions.VariableNames = false;
    Run();
    lines = LoadStringsFromFile(Out("SPSS.txt"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("1\t\"AB-12/3"));
}

TEST_F(ConversionRun, AddingToAnExistingFileKeepsItsRowsOrEndsTheRunWhenItCannotBeRead)
{
    const QString good = ProtocolFile("good.zer");
    SPSSRun({good});
    FOptions.AddToFile = true;
    FOptions.ConfirmOverwrite = true;
    try {
        Run();
        FAIL() << "no error";
    } catch (const EFOpenError &) {
    }
    EXPECT_FALSE(QFile::exists(Out("SPSS.txt")));
    EXPECT_EQ(FProgress.last(), "0/1");

    SaveStringsToFile({"first", "second"}, Out("SPSS.txt"));
    FAnswer = false;
    EXPECT_EQ(Run(), QStringList({"0 files were converted", "No errors encountered"}));
    EXPECT_EQ(FQuestions, QStringList({"TargetOverwrite: " + Out("SPSS.txt")}));
    FAnswer = true;
    Run();
    const QStringList lines = LoadStringsFromFile(Out("SPSS.txt"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.mid(0, 2), QStringList({"first", "second"}));
    EXPECT_TRUE(lines[2].startsWith("3\t")) << "counted after the lines of the file";
}

namespace {

// The process's resident memory in bytes, now or at its peak, from its status line.
qint64 ResidentMemory(const char *line)
{
    const QByteArray status = ZerTest::ReadWholeFile(QStringLiteral("/proc/self/status"));
    const qsizetype at = status.indexOf(line);
    return at < 0 ? -1 : status.mid(at + qstrlen(line)).trimmed().split(' ').first().toLongLong() * 1024;
}

// Makes the peak of resident memory the memory resident now.
void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(clear.open(QIODevice::WriteOnly) && clear.write("5") == 1);
}

} // namespace

// A data file to add to, many times larger than a piece of the copy, with every kind of
// line break and bytes of the whole code page: its lines come over byte for byte as
// the string list reads them (each break CR LF, the last line given one), the row is
// counted after them, and the run's memory does not grow with the file.
TEST_F(ConversionRun, AddingToALargeFileCopiesItsLinesPieceByPiece)
{
    const char *const breaks[] = {"\r\n", "\n", "\r"};
    QByteArray old;
    for (int i = 0; old.size() < (4 << 20); ++i)
        old += "row " + QByteArray::number(i) + "\t\x81\xE6\x9D\x7F" + breaks[i % 3];
    old += "last line without a break";
    ZerTest::WriteWholeFile(Out("SPSS.txt"), old);
    QByteArray expected = old;
    expected.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    expected += "\r\n";
    const qsizetype lines = expected.count("\r\n");

    SPSSRun({ProtocolFile("good.zer")});
    FOptions.AddToFile = true;
    Run();
    ZerTest::WriteWholeFile(Out("SPSS.txt"), old);
    ResetPeakMemory();
    const qint64 before = ResidentMemory("VmRSS:");
    Run();
    [[maybe_unused]] const qint64 growth = ResidentMemory("VmHWM:") - before;

    const QByteArray after = ZerTest::ReadWholeFile(Out("SPSS.txt"));
    EXPECT_TRUE(after.startsWith(expected));
    EXPECT_TRUE(after.mid(expected.size()).startsWith(QByteArray::number(lines + 1) + '\t'));
    EXPECT_EQ(after.count("\r\n"), lines + 1);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer keeps freed memory for a while
    EXPECT_LT(growth, old.size() / 4) << "the run's memory grew by " << growth << " bytes";
#endif
}

// The copy of a data file to add to moves the progress bar piece by piece (256 KB): the
// thousandths copied, before the first file.
TEST_F(ConversionRun, TheCopyOfALargeDataFileReportsItsProgress)
{
    QByteArray old;
    for (int i = 0; old.size() < (2 << 20); ++i)
        old += "row " + QByteArray::number(i) + "\r\n";
    ZerTest::WriteWholeFile(Out("SPSS.txt"), old);
    SPSSRun({ProtocolFile("good.zer")});
    FOptions.AddToFile = true;
    Run();

    QStringList copy;
    for (const QString &progress : std::as_const(FProgress))
        if (progress.endsWith("/1000"))
            copy << progress;
    ASSERT_GE(copy.size(), 8) << FProgress.join(' ').toStdString();
    for (qsizetype i = 1; i < copy.size(); ++i)
        EXPECT_LT(copy[i - 1].section('/', 0, 0).toInt(), copy[i].section('/', 0, 0).toInt());
    EXPECT_EQ(copy.last(), "1000/1000");
    EXPECT_EQ(FProgress.first(), "0/1");
    EXPECT_EQ(FProgress.mid(1 + copy.size()), QStringList({"0/1", "1/1", "0/1"}));
}

// Two runs that add to one data file, the second started while the first holds it
// (between its copy and its rename), as two colleagues in a shared folder: the second
// is refused with an error that its summary counts, the first one's row lands, and a
// run after it adds to it.
TEST_F(ConversionRun, ASecondRunOnADataFileInUseIsRefusedAndNoRowIsLost)
{
    const QString data = Out("SPSS.txt");
    SaveStringsToFile({"first", "second"}, data);
    SPSSRun({ProtocolFile("b.zer", "B-2")});
    FOptions.AddToFile = true;
    const TConversionOptions second = FOptions;
    const QString first = ProtocolFile("a.zer", "A-1");
    FOptions.SourceFiles = {first};
    QStringList secondLog;
    FAtProgress = [&](const QString &progress) {
        if (progress == "1/1")
            secondLog = OtherRun(second);
    };

    const QStringList summary = {"1 files were converted", "No errors encountered"};
    EXPECT_EQ(Run(), QStringList({first + ": OK", "Data saved to " + data}) + summary);
    const QString refused = "ERROR - " + data
                            + " is being written by another conversion. Start this one again when "
                              "that one has ended";
    EXPECT_EQ(secondLog, QStringList({refused, "0 files were converted", "1 errors were encountered"}));
    QStringList lines = LoadStringsFromFile(data);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith("3\t\"A-1")) << lines[2].toStdString();

    EXPECT_EQ(OtherRun(second).last(), "No errors encountered");
    lines = LoadStringsFromFile(data);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[2].startsWith("3\t\"A-1")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("4\t\"B-2")) << lines[3].toStdString();
}

// A program that ignores the lock writes the data file while a run adds to it, after
// the rows or while the run's new file is synced, right before it would take the
// file's place (or, for a file that the run appends to, right before the append): the
// run's check sees it, also a rewrite of the same size (whose writer may have put the
// modification time back: the change time tells), and the run saves nothing, says so
// and counts the error; the data file stays as the other program left it.
TEST_F(ConversionRun, ADataFileChangedByAnotherProgramDuringTheRunIsLeftAsItWasLeft)
{
    const QString data = Out("SPSS.txt");
    const auto rewriteInPlace = [&](bool keepModified) {
        ZerTest::RewriteInPlace(data, "FIRST\r\nSECOND\r\n", keepModified);
    };
    const struct
    {
        const char *Writer;
        std::function<void()> Write;
    } cases[] = {
        {"replaced by a rename",
         [&] {
             ZerTest::WriteWholeFile(Out("new.txt"), "other\r\n");
             ASSERT_EQ(std::rename(QFile::encodeName(Out("new.txt")).constData(), QFile::encodeName(data).constData()),
                       0);
         }},
        {"written in place",
         [&] {
             QFile file(data);
             ASSERT_TRUE(file.open(QIODevice::Append));
             ASSERT_EQ(file.write("third\r\n"), 7);
         }},
        {"rewritten in place, the same size", [&] { rewriteInPlace(false); }},
        {"rewritten in place, the same size, its modification time put back", [&] { rewriteInPlace(true); }},
    };
    const QString good = ProtocolFile("good.zer");
    const QString notSaved = "ERROR - The data could not be saved. " + data
                             + " was changed by another program "
                               "during the conversion and is left as that program left it.";
    const struct
    {
        const char *When;
        bool DuringTheSync, Appended;
    } moments[] = {
        {"after the rows", false, false},
        {"during the sync", true, false},
        {"before the rows are appended to a file with a second name", false, true},
    };
    for (const auto &moment : moments) {
        const bool duringTheSync = moment.DuringTheSync;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.Writer) + ", " + moment.When);
            QFile::remove(In("second.txt"));
            SaveStringsToFile({"first", "second"}, data);
            if (moment.Appended)
                ZerTest::SecondName(data, In("second.txt"));
            SPSSRun({good});
            FOptions.AddToFile = true;
            QByteArray left;
            const auto write = [&] {
                c.Write();
                left = ZerTest::ReadWholeFile(data);
            };
            FAtProgress = [&](const QString &progress) {
                if (progress == "1/1" && !duringTheSync)
                    write();
            };
            const ZerTest::FileSyncScope sync([&](int file) {
                if (duringTheSync)
                    write();
                return ::fsync(file) == 0 ? 0 : errno;
            });
            EXPECT_EQ(Run(),
                      QStringList({good + ": OK", notSaved, "0 files were converted", "1 errors were encountered"}));
            EXPECT_EQ(FRun.Converted, 0);
            EXPECT_FALSE(left.isEmpty());
            EXPECT_TRUE(ZerTest::ReadWholeFile(data) == left);
            EXPECT_EQ(QDir(Out()).entryList(QDir::Files | QDir::Hidden), QStringList({"SPSS.txt"}));
        }
    }
}

// Two copies of Recaster in two processes add to one data file, the second started
// while the first syncs its new file, right before that file would take the data
// file's place. Where the second sees the first one's lock, it is refused. Where the
// locks are not passed on between them (a share without byte-range locks, a FUSE
// mount), the second adds its row, and the first, finding the file changed, saves
// nothing and says so. Either way each log tells what became of its row.
TEST_F(ConversionRun, TwoRunsInTwoProcessesLoseNoRowUntold)
{
    const QString data = Out("SPSS.txt");
    const QString first = ProtocolFile("a.zer", "A-1");
    const QString second = ProtocolFile("b.zer", "B-2");
    const QString refused = "ERROR - " + data
                            + " is being written by another conversion. Start this one again when "
                              "that one has ended";
    const QString changed = "ERROR - The data could not be saved. " + data
                            + " was changed by another program during the conversion and is left as that program "
                              "left it.";
    const QStringList failedSummary = {"0 files were converted", "1 errors were encountered"};
    const QStringList savedSummary = {"Data saved to " + data, "1 files were converted", "No errors encountered"};
    const struct
    {
        const char *Locks;
        bool Passed;
        QStringList FirstLog, SecondLog;
        const char *Row;
    } cases[] = {
        {"locks passed on", true, QStringList{first + ": OK"} + savedSummary, QStringList{refused} + failedSummary,
         "3\t\"A-1"},
        {"locks not passed on", false, QStringList{first + ": OK", changed} + failedSummary,
         QStringList{second + ": OK"} + savedSummary, "3\t\"B-2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Locks);
        SaveStringsToFile({"first", "second"}, data);
        SPSSRun({second});
        FOptions.AddToFile = true;
        const TConversionOptions secondRun = FOptions;
        FOptions.SourceFiles = {first};
        const pid_t firstProcess = ::getpid();
        QStringList secondLog;
        const ZerTest::FileSyncScope sync([&](int file) {
            if (::getpid() == firstProcess && secondLog.isEmpty())
                secondLog = ChildRun(secondRun, [&] { return c.Passed || FailFileLocks(); });
            return ::fsync(file) == 0 ? 0 : errno;
        });
        EXPECT_EQ(Run(), c.FirstLog);
        EXPECT_EQ(secondLog, c.SecondLog);
        const QStringList lines = LoadStringsFromFile(data);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[2].startsWith(c.Row)) << lines[2].toStdString();
        EXPECT_EQ(QDir(Out()).entryList(QDir::Files | QDir::Hidden), QStringList({"SPSS.txt"}));
    }
}

// A data file that the run adds to but may not replace (a file with a second name, a
// colleague's file in a shared folder) gets the new rows appended in place: its old
// bytes stay as they are, line breaks and all, the rows come once after them, and
// nothing needs room outside the file's own disk (the temporary folder is full).
TEST_F(ConversionRun, ADataFileThatCannotBeReplacedGetsTheRowsAppendedInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a colleague takes root";
    const QString temporary = FDir.filePath("tmp");
    const ZerTest::SmallDiskScope fullTemporary(temporary, 64 * 1024);
    if (!fullTemporary.Mounted())
        GTEST_SKIP() << fullTemporary.Failure().toStdString();
    fullTemporary.FillLeaving(0);
    QByteArray old;
    for (int i = 0; old.size() < 256 * 1024; ++i)
        old += "row " + QByteArray::number(i) + "\n";
    old += "a last line without a break";
    const QByteArray firstId = QByteArray::number(old.count('\n') + 2);
    const QString data = Out("SPSS.txt");
    const QString good = ProtocolFile("good.zer");
    for (const QString &folder : {FDir.path(), In()})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QByteArray dataName = QFile::encodeName(data);
    const struct
    {
        const char *Kind;
        std::function<void()> Share;
        bool Colleague;
    } cases[] = {
        {"a file with a second name", [&] { ZerTest::SecondName(data, In("second.txt")); }, false},
        {"a colleague's file in a shared folder",
         [&] {
             ASSERT_EQ(::chown(dataName.constData(), OwnerId, OwnerId), 0);
             ASSERT_EQ(::chmod(dataName.constData(), 0666), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(Out()).constData(), 01777), 0);
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        ZerTest::WriteWholeFile(data, old);
        c.Share();
        const ino_t inode = ZerTest::Inode(data);
        SPSSRun({good});
        FOptions.AddToFile = true;
        const QStringList log = ChildRun(FOptions, [&] {
            qputenv("TMPDIR", QFile::encodeName(temporary));
            return !c.Colleague || ZerTest::BecomeUser({ColleagueId, ColleagueId, {}});
        });
        EXPECT_EQ(log, QStringList({good + ": OK", "Data saved to " + data, "1 files were converted",
                                    "No errors encountered"}));
        const QByteArray after = ZerTest::ReadWholeFile(data);
        EXPECT_TRUE(after.startsWith(old + "\r\n" + firstId + "\t\"AB-12/3")) << after.mid(old.size()).toStdString();
        EXPECT_EQ(after.mid(old.size()).count("\r\n"), 2) << "one row";
        EXPECT_EQ(ZerTest::Inode(data), inode);
        QFile::remove(In("second.txt"));
    }
}

// Where appending the rows fails (the disk is full when their room is taken, or a file
// size limit stops them part-way), the data file is cut back to its old length: it is
// as it was, and the run says that the data could not be saved. A file without its
// owner's write bit is refused, also to root, as every save refuses it.
TEST_F(ConversionRun, AFailedAppendLeavesTheDataFileAsItWas)
{
    const QString good = ProtocolFile("good.zer");
    const QByteArray old = QByteArray(4094, 'x') + "\r\n"; // a page of the disk, whose rest is full
    const QString disk = Out("disk");
    const struct
    {
        const char *Failure;
        QString Data;
        std::function<void(const std::function<void()> &run)> Around;
    } cases[] = {
        {"a full disk", disk + "/SPSS.txt",
         [&](const std::function<void()> &run) {
             const ZerTest::SmallDiskScope smallDisk(disk, 256 * 1024);
             if (!smallDisk.Mounted())
                 GTEST_SKIP() << smallDisk.Failure().toStdString();
             ZerTest::WriteWholeFile(disk + "/SPSS.txt", old);
             ZerTest::SecondName(disk + "/SPSS.txt", disk + "/second.txt");
             smallDisk.FillLeaving(0);
             run();
         }},
        {"a file size limit", Out("SPSS.txt"),
         [&](const std::function<void()> &run) {
             ZerTest::WriteWholeFile(Out("SPSS.txt"), old);
             ZerTest::SecondName(Out("SPSS.txt"), Out("second.txt"));
             const ZerTest::FileSizeLimitScope limit(old.size() + 16);
             run();
         }},
        {"a file without its owner's write bit", Out("SPSS.txt"),
         [&](const std::function<void()> &run) {
             ZerTest::WriteWholeFile(Out("SPSS.txt"), old);
             ZerTest::SecondName(Out("SPSS.txt"), Out("second.txt"));
             ASSERT_EQ(::chmod(QFile::encodeName(Out("SPSS.txt")).constData(), 0444), 0);
             run();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Failure);
        QFile::remove(Out("second.txt"));
        SPSSRun({good});
        FOptions.TargetFiles = c.Data;
        FOptions.AddToFile = true;
        QStringList log;
        QByteArray after;
        c.Around([&] {
            log = Run();
            after = ZerTest::ReadWholeFile(c.Data);
        });
        if (log.isEmpty())
            continue; // skipped
        ASSERT_EQ(log.size(), 4) << log.join('\n').toStdString();
        EXPECT_TRUE(log[1].startsWith("ERROR - The data could not be saved. Cannot create file \"" + c.Data + "\". "))
            << log[1].toStdString();
        EXPECT_EQ(log.mid(2), QStringList({"0 files were converted", "1 errors were encountered"}));
        EXPECT_TRUE(after == old) << after.toStdString();
    }
}

// A file saved whose folder could not be synced afterwards is the new file: the run
// tells it as saved with the warning and counts its files, so that nobody runs it
// again and adds the rows twice. So for the data file, the SPSS template that the
// syntax file loads (written where it is missing) and the syntax file of an SPSS run,
// and for the targets of a v1.x run and a source that it writes back upgraded.
TEST_F(ConversionRun, AFileSavedWhoseFolderCannotBeSyncedIsToldAsSavedWithTheWarning)
{
    const auto failingSync = [] { return std::make_unique<ZerTest::FolderSyncScope>([] { return EIO; }); };
    const auto warning = [](const QString &file) {
        return "WARNING - The file " + file
               + " was saved, but the folder could not be synced: " + SysErrorText(EIO, file);
    };
    const QString data = Out("SPSS.txt");
    SaveStringsToFile({"first", "second"}, data);
    const QString good = ProtocolFile("good.zer");
    SPSSRun({good});
    FOptions.AddToFile = true;
    FOptions.MakeSyntax = true;
    const QString syntax = Out("LoadZERData.sps");
    const QString spssTemplate = SPSSTemplateFileName();
    QFile::remove(spssTemplate);
    auto sync = failingSync();
    EXPECT_EQ(Run(), QStringList({good + ": OK", "Data saved to " + data, warning(data),
                                  "SPSS syntax file generated: " + syntax, warning(spssTemplate), warning(syntax),
                                  "1 files were converted", "No errors encountered"}));
    EXPECT_TRUE(QFile::exists(spssTemplate));
    const QStringList lines = LoadStringsFromFile(data);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith("3\t\"AB-12/3")) << lines[2].toStdString();
    EXPECT_TRUE(QFile::exists(Out("LoadZERData.sps")));

    sync.reset();
    const QString old = OldV1xFile("old.rpd");
    const QByteArray original = ZerTest::ReadWholeFile(old);
    V1xRun({old});
    sync = failingSync();
    EXPECT_EQ(Run(), QStringList({warning(old), warning(Out("old.zer")), old + ": OK", Out("old.zer: OK"),
                                  "1 files were converted", "No errors encountered"}));
    EXPECT_NE(ZerTest::ReadWholeFile(old), original) << "brought up to date";
    const auto file = TGenericFile::OpenFile<TZERProgramFile>(Out("old.zer"), true);
    EXPECT_EQ(file->Person()->GetData(DataKey::RefNo).ToString(), "J-1");
}

// The rows go to a file beside the data file as the run goes; a run whose rows cannot
// all be written leaves the data file that was there, and nothing beside it.
TEST_F(ConversionRun, ADataFileThatCannotBeWrittenWholeLeavesTheOldOne)
{
    const QString good = ProtocolFile("good.zer");
    SPSSRun({good, good, good});
    Run();
    const QByteArray before = ZerTest::ReadWholeFile(Out("SPSS.txt"));
    ASSERT_EQ(LoadStringsFromFile(Out("SPSS.txt")).size(), 4);

    FOptions.SourceFiles = {good, good, good, good};
    QStringList log;
    {
        ZerTest::FileSizeLimitScope limit(before.size() / 2);
        log = Run();
    }
    ASSERT_EQ(log.size(), 7) << log.join('\n').toStdString();
    EXPECT_TRUE(log[4].startsWith("ERROR - The data could not be saved. ")) << log[4].toStdString();
    EXPECT_TRUE(ZerTest::ReadWholeFile(Out("SPSS.txt")) == before);
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files | QDir::Hidden), QStringList({"SPSS.txt"}));
}

// A data file named like one of the run's protocols would replace it with the rows.
TEST_F(ConversionRun, TheDataFileIsNeverOneOfTheSourceFiles)
{
    const QString good = ProtocolFile("good.zer");
    const QString other = ProtocolFile("other.zer");
    const QByteArray before = ZerTest::ReadWholeFile(other);
    for (const bool addToFile : {false, true}) {
        SPSSRun({good, other});
        FOptions.TargetFiles = In("../in/other.zer");
        FOptions.AddToFile = addToFile;
        EXPECT_EQ(Run(), QStringList({other + ": " + Failed("The target " + In("../in/other.zer") + " is one of the source files"),
                                      "0 files were converted", "1 errors were encountered"}));
        EXPECT_TRUE(FQuestions.isEmpty());
        EXPECT_TRUE(ZerTest::ReadWholeFile(other) == before) << "the protocol was replaced";
    }
}

TEST_F(ConversionRun, TheSyntaxFileIsOpenedWhenAskedAndItsErrorsAreLogged)
{
    SPSSRun({ProtocolFile("good.zer")});
    FOptions.MakeSyntax = true;
    FOptions.OpenSyntax = true;
    QStringList log = Run();
    EXPECT_EQ(log.mid(2, 2), QStringList({"SPSS syntax file generated: " + Out("LoadZERData.sps"), "Opening syntax file"}));
    EXPECT_EQ(FOpened, QStringList({Out("LoadZERData.sps"), Out()}));
}

// A run that was asked for the load syntax and made none has failed: the log says why
// as an error, and the summary counts it.
TEST_F(ConversionRun, ASyntaxFileThatCannotBeWrittenIsAnErrorOfTheRun)
{
    const QString good = ProtocolFile("good.zer");
    const QString templateName = SPSSTemplateFileName();
    const struct
    {
        QString Blocked, Reason;
    } cases[] = {
        {Out("LoadZERData.sps"), "Cannot create file \"" + Out("LoadZERData.sps") + "\". "},
        {templateName, "Template SPSS file not found (" + templateName + ")"},
    };
    for (const auto &c : cases) {
        SPSSRun({good});
        FOptions.MakeSyntax = true;
        FOptions.OpenSyntax = true;
        QFile::remove(c.Blocked);
        ASSERT_TRUE(QDir().mkpath(c.Blocked)); // a folder in the file's place
        const QStringList log = Run();
        QDir(c.Blocked).removeRecursively();
        ASSERT_EQ(log.size(), 5) << log.join('\n').toStdString();
        EXPECT_TRUE(log[2].startsWith("ERROR - The SPSS syntax file could not be written. " + c.Reason))
            << log[2].toStdString();
        EXPECT_EQ(log.mid(3), QStringList({"1 files were converted", "1 errors were encountered"}));
        EXPECT_EQ(FRun.Errors, 1);
        EXPECT_TRUE(FOpened.isEmpty());
    }
}

} // namespace
