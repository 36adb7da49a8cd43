#include "tests/workbench/mainwindow/MainFormReportsSupport.h"

#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/core/zerdefs/ZERv20GoldenProtocol.h"
#include "tests/support/WindowWaits.h"
#include "kit/controls/Vintrel.h"
#include "workbench/maindialogs/PreferencesDlgUnit.h"
#include "kit/printing/PrinterDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString RefNo = "AB-12/3";

void NameThePerson(TZERProgramFile &file)
{
    file.Person()->SetData(DataKey::RefNo, RefNo);
}

// Six more responses on card I, scored as its first: seven proper responses there.
void SevenOnCardI(TZERProgramFile &file)
{
    NameThePerson(file);
    TCard *card = file.CurrentProtocol()->GetCard(TCards::I);
    const QString scoring = card->GetResponse(0)->GetScoringItem(file.CurrentScoring()->Id())->Scoring();
    for (int i = 0; i < 6; ++i)
        card->AddResponse(rtResponse, rotNone)
            ->AddScoringItem(file.CurrentScoring(), new TZERv20ScoringItem(sscResponse, scoring));
}

class MainFormReports : public MainFormReportsTest
{
protected:
    void OpenSample(const std::function<void(TZERProgramFile &)> &change = NameThePerson)
    {
        Open({SaveSample("AB-12.zer", 0, change)});
    }
};

TEST_F(MainFormReports, TheResultsPageShowsAllDataWithHeaderAndFooter)
{
    OpenSample();
    Trigger("DataShowResultsAction");
    EXPECT_TRUE(Form().ResultsShown());
    EXPECT_TRUE(Action("ResultsAllAction")->isChecked());
    for (const char *part : {"Hvilket kort likte du best?", "En flaggermus som flyr", "M.FC", "Wdiff%",
                             "Tolerance for Dysphoric Affect", "Introversive"})
        EXPECT_TRUE(Shown().contains(part)) << part;
    EXPECT_TRUE(Shown("HeaderRichView").contains("Ref.No.: " + RefNo));
    EXPECT_TRUE(Shown("FooterRichView").startsWith("ZER-Program 2.")) << Shown("FooterRichView").toStdString();
    EXPECT_FALSE(View("HeaderRichView")->isVisible());
    // the run is over: nothing of it is kept
    EXPECT_EQ(FBin->RTFGenerator()->VariableCount(), 0);
    EXPECT_FALSE(FBin->ProtocolFile()->CurrentScoring()->Calculated());
}

TEST_F(MainFormReports, EachReportKindShowsItsPart)
{
    OpenSample();
    const struct
    {
        const char *Action;
        QString Caption;
        QString Shows;
        QString Lacks;
        const char *Checked;
    } kinds[] = {
        {"ResultsProtocolAction", "&Protocol", "Hvilket kort likte du best?", "Wdiff%", "ResultsProtocolAction"},
        {"ResultsResponsesAction", "&Responses", "En flaggermus som flyr", "Wdiff%", "ResultsResponsesAction"},
        {"ResultsScoringAction", "&Scoring", "Determinants", "En flaggermus", "ResultsScoringAction"},
        {"ResultsVariablesAction", "&Variables", "Wdiff%", "En flaggermus", "ResultsVariablesAction"},
        {"ResultsRespScoreAction", "Responses with Scoring", "W F Gd A P", "Wdiff%", "ResultsVariablesAction"},
        {"ResultsStructureAction", "Structure", "Tolerance for Dysphoric Affect", "En flaggermus",
         "ResultsVariablesAction"},
        {"ResultsAllAction", "All data", "Wdiff%", "", "ResultsAllAction"},
    };
    for (const auto &kind : kinds) {
        EXPECT_EQ(Action(kind.Action)->text(), kind.Caption) << kind.Action;
        Trigger(kind.Action);
        EXPECT_EQ(Form().findChild<QWidget *>("MainPanel")->property("currentIndex"), 2) << kind.Action;
        EXPECT_TRUE(Shown().contains(kind.Shows)) << kind.Action;
        if (!kind.Lacks.isEmpty()) {
            EXPECT_FALSE(Shown().contains(kind.Lacks)) << kind.Action;
        }
        EXPECT_TRUE(Action(kind.Checked)->isChecked()) << kind.Action;
    }
}

// Every number of the variables report is the calculation's: the hand-worked results
// of the golden protocol stand beside their names.
TEST_F(MainFormReports, TheVariablesReportShowsTheCalculatedNumbers)
{
    OpenSample();
    Trigger("ResultsVariablesAction");
    const QStringList cells = Shown().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    int checked = 0;
    for (const Golden::TResult &result : Golden::Variables) {
        if (!std::count(ReportVariableNames.begin(), ReportVariableNames.end(), result.Name))
            continue;
        const qsizetype at = cells.indexOf(result.Name);
        ASSERT_GE(at, 0) << result.Name.toStdString();
        EXPECT_EQ(cells.value(at + 1), result.English) << result.Name.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

TEST_F(MainFormReports, AnUnscoredResponseShowsTheMessageAndItsLine)
{
    OpenSample([](TZERProgramFile &file) {
        file.CurrentProtocol()->GetCard(TCards::III)->GetResponse(0)->DeleteScoringItem(file.CurrentScoring()->Id());
    });
    Trigger("ResultsVariablesAction");
    EXPECT_TRUE(Shown().contains("One or more responses were not completely scored"));
    EXPECT_TRUE(Shown().contains("No scoring"));
    EXPECT_FALSE(Shown().contains("Wdiff%"));
}

TEST_F(MainFormReports, AProtocolWithoutResponsesShowsItsDataAndTheReason)
{
    Open();
    Trigger("DataShowResultsAction");
    EXPECT_TRUE(Shown().contains("There are no responses to base the calculation on"));
    EXPECT_TRUE(Shown().contains("(Not Registered)"));
    Trigger("ResultsVariablesAction");
    EXPECT_TRUE(Shown().contains("There are no responses to base the calculation on"));
}

// A language switch makes the shown report again in the new language; a report that
// is not shown any more is left until it is chosen.
TEST_F(MainFormReports, ALanguageSwitchMakesTheShownReportAgain)
{
    OpenSample();
    Trigger("ResultsScoringAction");
    ASSERT_TRUE(Shown().contains("Determinants"));
    Form().ApplyLanguage(ltNorskBM);
    EXPECT_TRUE(Shown().contains("Determinanter")) << Shown().toStdString();
    EXPECT_TRUE(Action("ResultsScoringAction")->isChecked());

    Trigger("DataShowProtocolAction");
    Form().ApplyLanguage(ltEnglishUS);
    EXPECT_TRUE(Shown().contains("Determinanter")) << "made again only when shown";
    Trigger("ResultsScoringAction");
    EXPECT_TRUE(Shown().contains("Determinants"));
}

// The scroll bar's range is the shown report's, also after a longer one read to its
// end; the range is checked once the view has laid the report out.
TEST_F(MainFormReports, TheScrollBarFollowsTheShownReport)
{
    OpenSample();
    Form().show();
    ASSERT_TRUE(ZerTest::WaitForWindowExposed(&Form()));
    TRichView *view = View("ResultsRichView");
    const auto rangeOfTheReport = [view] {
        const int height = int(std::ceil(view->document()->size().height()));
        return std::max(0, height - view->viewport()->height());
    };
    for (const char *kind : {"ResultsAllAction", "ResultsProtocolAction", "ResultsVariablesAction",
                             "ResultsScoringAction"}) {
        Trigger(kind);
        EXPECT_TRUE(ZerTest::WaitUntil([&] { return view->verticalScrollBar()->maximum() == rangeOfTheReport(); }, 2000))
            << kind << ": " << view->verticalScrollBar()->maximum() << " for " << rangeOfTheReport();
        EXPECT_EQ(view->verticalScrollBar()->value(), 0) << kind << ": the new report starts at its top";
        // read to the end before the next report
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    }
}

TEST_F(MainFormReports, AReportAfterAReportStartsAfresh)
{
    OpenSample();
    Trigger("ResultsVariablesAction");
    Trigger("ResultsVariablesAction");
    Trigger("DataShowResultsAction");
    EXPECT_TRUE(Shown().contains("Wdiff%"));
    EXPECT_FALSE(Shown().contains("already exists"));
}

// The preferences turn the card limit on and off; each report follows at once.
TEST_F(MainFormReports, TheCardLimitOfThePreferencesHoldsFromTheNextReport)
{
    OpenSample(SevenOnCardI);
    const auto setLimit = [this](bool limit) {
        FAnswers->SetNextAnswer([limit](QDialog &dialog) {
            auto *control = dialog.findChild<TVintrelControl *>("LimitResponsesSelectControl");
            if (control->Checked() != limit)
                QTest::mouseClick(control, Qt::LeftButton);
            dialog.findChild<QSpinBox *>("MaxREdit")->setValue(5);
            return int(mrOk);
        });
        Trigger("ToolsPrefsAction");
    };
    setLimit(true);
    Trigger("ResultsVariablesAction");
    EXPECT_TRUE(Shown().contains("Excluded responses: 2 of 14")) << Shown().toStdString();
    setLimit(false);
    Trigger("ResultsVariablesAction");
    EXPECT_FALSE(Shown().contains("Excluded responses"));
    const QStringList cells = Shown().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    EXPECT_EQ(cells.value(cells.indexOf("R") + 1), "14");
}

TEST_F(MainFormReports, AnAbsentAgeShowsAsNotRegistered)
{
    OpenSample();
    Trigger("ResultsProtocolAction");
    EXPECT_TRUE(Shown().contains("(Not Registered)"));
}

// Each value of the person, the session, the protocol and the scoring stands beside the
// caption that names its field in the window.
TEST_F(MainFormReports, TheProtocolAndScoringShowEachValueUnderItsFieldsCaption)
{
    OpenSample([](TZERProgramFile &file) {
        NameThePerson(file);
        file.Person()->SetData(DataKey::Recoded, QString("R-7"));
        file.Person()->SetData(DataKey::Age, 41);
        file.Person()->SetData(DataKey::Gender, 2);
        file.CurrentSession()->SetData(DataKey::Place, QString("Bodø"));
        file.CurrentSession()->SetData(DataKey::Administrator, QString("Kari"));
        file.CurrentSession()->SetData(DataKey::DiagnosisSystem, 4);
        file.CurrentProtocol()->SetData(DataKey::Duration, 0.0375);
        file.CurrentScoring()->SetData(DataKey::ScoredBy, QString("Ola"));
    });
    const std::pair<const char *, QString> fields[] = {
        {"Ref.No.", RefNo},
        {"Recoded As", "R-7"},
        {"Age", "41"},
        {"Gender", "Man"},
        {"Place", "Bodø"},
        {"Administrator", "Kari"},
        {"Diagnosis System", "ICD-10"},
        {"Diagnosis Codes and Notes", "code"},
        {"General Impression and Notes", "impression"},
        {"Duration", "0:54:00"},
        {"Instruction", "Long"},
        {"Scored By", "Ola"},
        {"Scoring type", "Original"},
    };
    Trigger("ResultsAllAction");
    const QStringList lines = Shown().split(u'\n');
    for (const auto &[caption, value] : fields) {
        const qsizetype at = lines.indexOf(caption);
        ASSERT_GE(at, 0) << caption;
        EXPECT_EQ(lines.value(at + 1), value) << caption;
    }
}

TEST_F(MainFormReports, SaveReportAsWritesTheReportWithoutHeaderAndFooter)
{
    OpenSample();
    Trigger("ResultsStructureAction");
    const QString saved = Path("report.rtf");
    FFileAnswers << saved;
    Trigger("ResultsSaveAsAction");
    ASSERT_EQ(FDialogs.size(), 1);
    // the reference number is the name proposed
    EXPECT_EQ(FDialogs.first(), QString("save Save Results As | RichText File (*.rtf)|*.rtf | %1 | rtf | AB-12-3.rtf")
                                    .arg(Form().InitialDir()));
    const QByteArray rtf = ZerTest::ReadWholeFile(saved);
    EXPECT_EQ(rtf, View("ResultsRichView")->RTF());
    EXPECT_TRUE(rtf.startsWith("{\\rtf"));
    EXPECT_FALSE(rtf.contains("ZER-Program 2."));
    EXPECT_FALSE(rtf.contains(RefNo.toLatin1()));

    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QProcess convert;
    convert.setWorkingDirectory(FDir.path());
    convert.start(office, {"--headless", "--convert-to", "pdf", "--outdir", FDir.path(), saved});
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QStringList pages = ZerTest::PdfPageTexts(Path("report.pdf"));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.join('\n').contains("Introversive"));
}

// The reference number "AB-12/3" named a folder that is not there: the save dialogs
// opened in the current folder with the name "3", and Return saved there. They propose
// the number made a file name, in the folder they open in.
TEST_F(MainFormReports, TheSaveDialogsProposeTheReferenceNumberAsANameInTheirFolder)
{
    const QString elsewhere = Path("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const struct TCurrentFolder
    {
        QString Saved = QDir::currentPath();
        ~TCurrentFolder() { QDir::setCurrent(Saved); }
    } current;
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    OpenSample();
    const QString folder = Form().InitialDir();
    // Qt's own dialog, answered as the user does: Return.
    UseQtFileDialogs();

    FAnswers->SetNextAnswer(ReturnOnTheProposal());
    Trigger("FileSaveAsAction");
    Trigger("ResultsStructureAction");
    FAnswers->SetNextAnswer(ReturnOnTheProposal());
    Trigger("ResultsSaveAsAction");
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>("Edit")->setText("AB-12/4");
        return ZerTest::PressButton(dialog, mrOk);
    });
    FAnswers->SetNextAnswer(ReturnOnTheProposal());
    Trigger("FileNewFromDefaultAction");

    EXPECT_EQ(FProposed,
              QStringList({folder + " | AB-12-3.zer", folder + " | AB-12-3.rtf", folder + " | AB-12-4.zer"}));
    for (const char *saved : {"AB-12-3.zer", "AB-12-3.rtf", "AB-12-4.zer"})
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(saved))) << saved;
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

// Qt's file dialog takes what follows the last dot of a proposed name for an extension
// and puts its filter's in its place: "ÅS-2023.017" was proposed as "ÅS-2023.zer". The
// dialogs propose the whole reference number with the extension added.
TEST_F(MainFormReports, TheSaveDialogsProposeTheWholeReferenceNumberWithItsExtension)
{
    OpenSample();
    const QString folder = Form().InitialDir();
    UseQtFileDialogs();
    QStringList expected;
    for (const QString &refNo : {QString::fromUtf8("ÅS-2023.017"), QString("Kari N. Hansen"), QString("2023.10.05")}) {
        SCOPED_TRACE(refNo.toStdString());
        Form().findChild<QLineEdit *>("RefNoEdit")->setText(refNo);
        FAnswers->SetNextAnswer(ReturnOnTheProposal());
        Trigger("FileSaveAsAction");
        Trigger("ResultsStructureAction");
        FAnswers->SetNextAnswer(ReturnOnTheProposal());
        Trigger("ResultsSaveAsAction");
        const QString newRefNo = "New " + refNo;
        FAnswers->SetNextAnswer([&newRefNo](QDialog &dialog) {
            dialog.findChild<QLineEdit *>("Edit")->setText(newRefNo);
            return ZerTest::PressButton(dialog, mrOk);
        });
        FAnswers->SetNextAnswer(ReturnOnTheProposal());
        Trigger("FileNewFromDefaultAction");
        for (const QString &name : {refNo + ".zer", refNo + ".rtf", newRefNo + ".zer"}) {
            expected << folder + " | " + name;
            EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(name))) << name.toStdString();
        }
    }
    EXPECT_EQ(FProposed, expected);
}

TEST_F(MainFormReports, ASecondExternalTemplateReplacesTheFirst)
{
    OpenSample();
    ZerTest::WriteWholeFile(Path("first.rtf"), "{\\rtf1\\ansi First: R = \\\\R\\\\\\par}");
    ZerTest::WriteWholeFile(Path("second.rtf"), "{\\rtf1\\ansi Second: W = \\\\W\\\\\\par}");
    FFileAnswers << Path("first.rtf") << Path("second.rtf");
    Trigger("ResultsOpenExternalAction");
    EXPECT_EQ(Shown().trimmed(), "First: R = 8");
    Trigger("ResultsOpenExternalAction");
    EXPECT_EQ(Shown().trimmed(), "Second: W = 4");
    EXPECT_EQ(FDialogs.first(), QString("open Open Report File | RichText File (*.rtf)|*.rtf | %1 |  | ")
                                    .arg(Form().InitialDir()));
    // the structure report keeps its own template
    Trigger("ResultsStructureAction");
    EXPECT_TRUE(Shown().contains("Tolerance for Dysphoric Affect"));
}

// Printing through the print dialog to a PDF file.
class MainFormPrinting : public MainFormReports
{
protected:
    void SetUp() override
    {
        MainFormReports::SetUp();
        FSavedPrinterDialogs = SetPrinterDialogFunction([this](TPrinterDialogKind kind, QPrinter &printer, QWidget *) {
            PrinterDialogs << QString("%1 %2-%3")
                                  .arg(kind == TPrinterDialogKind::Print ? "print" : "setup")
                                  .arg(printer.fromPage())
                                  .arg(printer.toPage());
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Pdf());
            printer.setPageSize(QPageSize(QPageSize::A4));
            return PrintAnswer ? PrintAnswer(printer) : false;
        });
    }
    void TearDown() override
    {
        SetPrinterDialogFunction(FSavedPrinterDialogs);
        Printer().setPrintRange(QPrinter::AllPages);
        Printer().setCopyCount(1);
        Printer().setOutputFileName(QString());
        MainFormReports::TearDown();
    }

    QString Pdf() const { return Path("printed.pdf"); }

    std::function<bool(QPrinter &printer)> PrintAnswer;
    QStringList PrinterDialogs;

private:
    TPrinterDialogFunction FSavedPrinterDialogs;
};

TEST_F(MainFormPrinting, CtrlPOnTheProtocolPagePrintsAllDataOnEveryPageWithHeaderFooterAndMargins)
{
    OpenSample();
    PrintAnswer = [](QPrinter &) { return true; };
    ShowActive();
    QTest::keyClick(Form().findChild<QWidget *>("RefNoEdit"), Qt::Key_P, Qt::ControlModifier);

    EXPECT_TRUE(Form().ResultsShown());
    EXPECT_TRUE(Action("ResultsAllAction")->isChecked());
    const QStringList pages = ZerTest::PdfPageTexts(Pdf());
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(PrinterDialogs, QStringList({QString("print 1-%1").arg(pages.size())}));
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains("Ref.No.: " + RefNo)) << page.toStdString();
        EXPECT_TRUE(page.contains("ZER-Program 2.")) << page.toStdString();
    }
    EXPECT_TRUE(pages.join('\n').contains("Introversive"));

    // 15 mm on every side of an A4 page (595 x 842 points)
    const double margin = 15 / 25.4 * 72;
    for (const ZerTest::PdfWord &word : ZerTest::PdfWords(Pdf())) {
        EXPECT_GE(word.Box.left(), margin - 0.5) << word.Text.toStdString();
        EXPECT_LE(word.Box.right(), 595.28 - margin + 0.5) << word.Text.toStdString();
        EXPECT_GE(word.Box.top(), margin - 0.5) << word.Text.toStdString();
        EXPECT_LE(word.Box.bottom(), 841.89 - margin + 0.5) << word.Text.toStdString();
    }
}

// On a full disk the printout is told with the file and the system's reason; it leaves
// no cut PDF, and a file that was there stays as it was.
TEST_F(MainFormPrinting, APrintoutThatCannotBeWrittenWholeIsToldAndLeavesNoCutFile)
{
    OpenSample();
    PrintAnswer = [](QPrinter &) { return true; };
    Trigger("DataShowResultsAction");
    const QDir folder = QFileInfo(Pdf()).dir();
    for (const QByteArray &before : {QByteArray(), QByteArray("an earlier printout")}) {
        QFile::remove(Pdf());
        if (!before.isEmpty())
            ZerTest::WriteWholeFile(Pdf(), before);
        const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
        const qsizetype shown = FAnswers->Shown().size();
        Answer({mrOk});
        {
            const ZerTest::FileSizeLimitScope fullDisk(4096);
            Trigger("PrintAction");
        }
        ASSERT_EQ(FAnswers->Shown().size(), shown + 1) << before.toStdString();
        EXPECT_EQ(FAnswers->Last().Text, "The printout could not be written to the file \"" + Pdf()
                                             + "\". There is not enough space on the disk");
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), files);
        if (!before.isEmpty()) {
            EXPECT_EQ(ZerTest::ReadWholeFile(Pdf()), before);
        }
    }
}

// The system's reason of a failed file operation comes from the programs' own table in
// the user's language: a full disk read "No space left on device" (or Qt's Nynorsk after
// a switch to Norsk) in a save and "There is not enough space on the disk" in print.
// Every command that writes a file says that it could not be saved, why, and how the
// work is kept, in the words of the user's language.
TEST_F(MainFormPrinting, AFullDiskIsToldInTheSameWordsByEveryCommandInTheUsersLanguage)
{
    OpenSample();
    Form().show(); // the window's texts take the program's language once it is shown
    PrintAnswer = [](QPrinter &) { return true; };
    Trigger("DataShowResultsAction");
    const QString protocol = Path("AB-12.zer");
    const struct
    {
        TLanguageType language;
        QString caption;
        QString notSaved;
        QStringList wayOuts; // Save, Save Report As, Export
        QString printout;
        QString exportKind;
    } cases[] = {
        {ltEnglishUS, "Error Saving File", "The file could not be saved. There is not enough space on the disk.",
         {"Save As (F3) keeps your changes in a file of another name or in another folder.",
          "Save Report As can save the report in a file of another name or in another folder.",
          "Export can write the data to a file of another name or in another folder."},
         "The printout could not be written to the file \"%1\". There is not enough space on the disk", "Variables"},
        {ltNorskBM, "Feil ved lagring av fil", "Filen kunne ikke lagres. Det er ikke nok ledig plass på disken.",
         {"Lagre som (F3) tar vare på endringene i en fil med et annet navn eller i en annen mappe.",
          "Lagre rapport som kan lagre rapporten i en fil med et annet navn eller i en annen mappe.",
          "Eksporter kan skrive dataene til en fil med et annet navn eller i en annen mappe."},
         "Utskriften kunne ikke skrives til filen «%1». Det er ikke nok ledig plass på disken", "Variabler"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(LanguageName(c.language).toStdString());
        // As Preferences switch it: Qt's own texts switch too.
        Form().ApplyLanguage(c.language);
        Form().findChild<QLineEdit *>("RefNoEdit")->setText("AB-" + LanguageName(c.language));
        const qsizetype shown = FAnswers->Shown().size();
        FFileAnswers << Path("report.rtf");
        Answer({mrOk, mrOk, mrOk, mrOk, mrOk});
        {
            const ZerTest::FileSizeLimitScope fullDisk(1024);
            Trigger("FileSaveAction");
            Trigger("ResultsSaveAsAction");
            Trigger("FileExportAction");
            Trigger("PrintAction");
        }
        const QList<ZerTest::ShownDialog> boxes = FAnswers->Shown().mid(shown);
        ASSERT_EQ(boxes.size(), 5);
        const QString files[] = {protocol, Path("report.rtf"), Path("AB-12_" + c.exportKind + ".txt")};
        for (int i = 0; i < 3; ++i) {
            const ZerTest::ShownDialog &box = boxes.at(i == 2 ? 3 : i); // the export's own dialog first
            EXPECT_EQ(box.Kind, "TFileErrorDlg") << i;
            EXPECT_EQ(box.Caption, c.caption) << i;
            EXPECT_EQ(box.FileName, files[i]) << i;
            EXPECT_EQ(box.Text, c.notSaved + " " + c.wayOuts.at(i)) << i;
        }
        EXPECT_EQ(boxes.at(4).Text, c.printout.arg(Pdf()));
    }
}

// A file whose new content took its place but whose folder could not be synced is
// saved: every command says so, names the file, and goes on as after any save.
TEST_F(MainFormPrinting, AFileSavedWhoseFolderCannotBeSyncedIsToldAsSavedByEveryCommand)
{
    OpenSample();
    PrintAnswer = [](QPrinter &) { return true; };
    Trigger("DataShowResultsAction");
    const QString store = TRegistry::StoreFileName();
    const QString files[] = {Path("report.rtf"), Path("AB-12_Variables.txt"), Pdf(), store};
    FFileAnswers << files[0];
    // Each box that tells a file saved, the export's dialog after the first, the
    // preferences before the last.
    Answer({mrOk, mrOk, mrOk, mrOk});
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        for (const char *control : {"PageBreakSelectControl", "AutoSaveSelectControl"})
            QTest::mouseClick(dialog.findChild<TVintrelControl *>(control), Qt::LeftButton);
        return int(mrOk);
    });
    Answer({mrOk});
    {
        const ZerTest::FolderSyncScope failing([] { return EIO; });
        Trigger("ResultsSaveAsAction");
        Trigger("FileExportAction");
        Trigger("PrintAction");
        Trigger("ToolsPrefsAction");
    }
    QStringList told;
    for (const ZerTest::ShownDialog &box : FAnswers->Shown())
        if (box.Caption == "Folder Not Synced")
            told << box.Text;
    QStringList expected;
    for (const QString &file : files)
        expected << "The file " + file
                        + " was saved, but the folder could not be synced: A device attached to the system is not "
                          "functioning";
    EXPECT_EQ(told, expected);
    for (const QString &file : files)
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    EXPECT_EQ(Opened, QList<QUrl>({QUrl::fromLocalFile(files[1])})) << "the export is opened as after any export";
    EXPECT_TRUE(ZERRegistry()->GetPageBreak());
    EXPECT_TRUE(ZERRegistry()->GetAutoSave());
    EXPECT_FALSE(ZERRegistry()->HeldInMemory());
}

TEST_F(MainFormPrinting, APageRangeIsPrintedInTheCopiesAsked)
{
    OpenSample();
    PrintAnswer = [](QPrinter &) { return true; };
    Trigger("DataShowResultsAction");
    Trigger("PrintAction");
    const QStringList whole = ZerTest::PdfPageTexts(Pdf());
    if (whole.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_GE(whole.size(), 2);

    PrintAnswer = [](QPrinter &printer) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        printer.setCopyCount(2);
        printer.setCollateCopies(true);
        return true;
    };
    Trigger("PrintAction");
    EXPECT_EQ(ZerTest::PdfPageTexts(Pdf()), QStringList({whole.at(1), whole.at(1)}));
    // the next print offers the whole report again
    PrintAnswer = [](QPrinter &printer) {
        EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
        return false;
    };
    Trigger("PrintAction");
    EXPECT_EQ(PrinterDialogs.last(), QString("print 1-%1").arg(whole.size()));
}

TEST_F(MainFormPrinting, ThePrintCommandsOfTheKindsShowAndPrintTheirReport)
{
    OpenSample();
    PrintAnswer = [](QPrinter &) { return true; };
    ShowActive();
    const struct
    {
        Qt::Key Key;
        const char *Checked;
        QString Printed;
    } kinds[] = {
        {Qt::Key_F4, "ResultsProtocolAction", "Hvilket kort likte du best?"},
        {Qt::Key_F5, "ResultsResponsesAction", "To kelnere som bærer"},
        {Qt::Key_F6, "ResultsScoringAction", "M.FC"},
        {Qt::Key_F7, "ResultsVariablesAction", "Versagen"},
    };
    for (const auto &kind : kinds) {
        QFile::remove(Pdf());
        QTest::keyClick(&Form(), kind.Key, Qt::ControlModifier);
        EXPECT_TRUE(Action(kind.Checked)->isChecked()) << kind.Checked;
        const QStringList pages = ZerTest::PdfPageTexts(Pdf());
        if (!pages.isEmpty()) {
            EXPECT_TRUE(pages.join('\n').contains(kind.Printed)) << kind.Checked;
        }
    }
}

TEST_F(MainFormPrinting, ACancelledPrintPrintsNothingAndThePrinterSetupLaysTheViewsOut)
{
    OpenSample();
    Trigger("PrintAction");
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_TRUE(Form().ResultsShown());
    Trigger("PrintSetupAction");
    EXPECT_EQ(PrinterDialogs.last(), "setup 1-" + PrinterDialogs.first().section('-', 1));
}

// Whether a print-support plugin of Qt is loaded into this process: the first printer
// loads one, and with it the system's print service. A printer of the kit is made once
// and never given back, so no count of printers can show when it was made; the mapped
// plugin can, on any platform plugin (the offscreen one too), since it is loaded by the
// printer itself and by no window.
bool PrintSupportPluginLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/printsupport/");
}

// Set in a process that runs one test alone.
const char *const AloneVariable = "ZER_TEST_ALONE";

// Runs the current test again, alone, in a new process of this test executable, and
// takes its outcome.
void RunThisTestInAProcessOfItsOwn()
{
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(AloneVariable, "1");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    ASSERT_TRUE(process.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (output.contains("[  SKIPPED ] 1 test"))
        GTEST_SKIP() << output.toStdString();
    EXPECT_TRUE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                && output.contains("[  PASSED  ] 1 test"))
        << output.toStdString();
}

// Showing a protocol makes no printer; the first print of its results does. A process
// where an earlier test printed cannot show it, so there the test runs in one of its own.
TEST_F(MainFormPrinting, TheWindowMakesItsPrinterOnlyWhenItFirstPrints)
{
    if (PrintSupportPluginLoaded()) {
        if (!qEnvironmentVariableIsSet(AloneVariable))
            return RunThisTestInAProcessOfItsOwn();
        GTEST_SKIP() << "the print support was loaded before the test";
    }
    OpenSample();
    ShowActive();
    Trigger("DataShowResultsAction");
    const bool loadedBeforePrinting = PrintSupportPluginLoaded();
    PrintAnswer = [](QPrinter &) { return true; };
    Trigger("PrintAction");
    ASSERT_TRUE(QFile::exists(Pdf()));
    if (!PrintSupportPluginLoaded())
        GTEST_SKIP() << "Qt has no print-support plugin here";
    EXPECT_FALSE(loadedBeforePrinting);
}

} // namespace
