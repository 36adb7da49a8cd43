/*
 * Tests the TBin data module through the BinTest fixture. They check the singleton and its
 * translators from creation to destruction, and the help, licence and text changes a language
 * switch makes. They also cover the per-card quick lists, the stored templates, the refusal of
 * templates that cannot be filled, and saving the recent files list. Save errors reach the
 * fixture's recording ErrorBox, not a dialog. The remaining tests cover progress, the order of
 * report lists and ownership of the protocol file.
 */
#include "tests/core/bin/BinTestSupport.h"

#include "core/support/DirUtils.h"
#include "platform/win/Application.h"
#include "platform/win/ProgressDialog.h"
#include "platform/win/RecentItems.h"
#include "resources/templates/ReportTemplates.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

namespace {

using DataModule = BinTest;

// fromUtf8 decodes the literal explicitly, so the comparison with LanguageName after ltNorskBM
// does not depend on the default string codec.
const QString Bokmal = QString::fromUtf8("Norsk (Bokmål)");

TEST_F(DataModule, CreationRegistersTheFamilyAndRorschachTranslatorsAndSetsTheFolders)
{
    EXPECT_EQ(TBin::Instance(), FBin.get());
    EXPECT_EQ(FBin->objectName(), "Bin");
    EXPECT_FALSE(FBin->HideData());
    // The translator names must appear exactly in this order.
    EXPECT_EQ(TranslatorNames(*FBin), QStringList({"Custom", "BaseTranslator", "LumeroTranslator", "RoTranslator"}));
    for (TTextLevel level : {TTextLevel::Base, TTextLevel::Family, TTextLevel::Rorschach})
        EXPECT_EQ(SharedTranslator(level)->parent(), FBin.get());
    EXPECT_EQ(FBin->TranslateLumeroCode("SlashProtocol"), "Protocol");
    EXPECT_EQ(FBin->TranslateRoCode("RatShort"), "S");

    EXPECT_EQ(FBin->LangPath(), TDirUtils::GetProgramPath("ENU"));
    EXPECT_EQ(FBin->HelpFilename(), TDirUtils::GetProgramPath("ENU/ZERProg.html"));
    EXPECT_EQ(Application().HelpFile, FBin->HelpFilename());
    EXPECT_EQ(FBin->LicenceFilename(), TDirUtils::GetProgramPath("ENU/Licence.rtf"));
    EXPECT_EQ(FBin->GetAppDataFileName("ZERProg.mru"),
              TDirUtils::GetAppDataPath("Morvik/Lumero/ZER-Program") + "/ZERProg.mru");
    EXPECT_TRUE(FBin->Version().startsWith("Version "));

    // Destroying the module itself, before the fixture does, must clear the instance and the
    // family and Rorschach translators; the fixture destructor then only resets an empty pointer.
    FBin.reset();
    EXPECT_EQ(TBin::Instance(), nullptr);
    EXPECT_EQ(SharedTranslator(TTextLevel::Family), nullptr);
    EXPECT_EQ(SharedTranslator(TTextLevel::Rorschach), nullptr);
}

TEST_F(DataModule, TheLanguageSwitchMovesTheHelpFileAndTheLicenceToTheLanguagesFolder)
{
    // Switching to ltNorskBM changes the help folder, the licence file name and the version text
    // together.
    FBin->SetLanguageType(ltNorskBM);
    EXPECT_EQ(FBin->LanguageName(), Bokmal);
    EXPECT_EQ(FBin->HelpFilename(), TDirUtils::GetProgramPath("NOR/ZERProg.html"));
    EXPECT_EQ(Application().HelpFile, FBin->HelpFilename());
    EXPECT_EQ(FBin->LicenceFilename(), TDirUtils::GetProgramPath("NOR/Lisens.rtf"));
    EXPECT_TRUE(FBin->Version().startsWith("Versjon "));
    EXPECT_EQ(SharedTranslator(TTextLevel::Rorschach)->LanguageName(), Bokmal);

    // Each language has its own folder and licence file name. The list ends on ltEnglishUS, so
    // switching back is checked as well.
    const std::vector<std::pair<TLanguageType, QString>> licences = {
        {ltSvenska, "SVE/Lisens.rtf"}, {ltDansk, "DAN/Lisens.rtf"}, {ltSuomi, "FIN/Lisenssi.rtf"},
        {ltEnglishUS, "ENU/Licence.rtf"}};
    for (const auto &[language, file] : licences) {
        FBin->SetLanguageType(language);
        EXPECT_EQ(FBin->LicenceFilename(), TDirUtils::GetProgramPath(file));
    }
}

TEST_F(DataModule, TenQuickListsOfTypicalResponses)
{
    const std::vector<int> counts = {12, 12, 10, 11, 8, 12, 13, 12, 8, 13};
    for (int card = 1; card <= 10; ++card) {
        TRecentItems *list = FBin->QuickList(card);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->objectName(), "Card_" + CardToStr(TCards(card)) + "_QuickList");
        EXPECT_EQ(list->Count(), counts.at(card - 1)) << card;
        EXPECT_EQ(list->MaxItems(), 15);
        EXPECT_EQ(list->Prefix, "MRU");
        EXPECT_FALSE(list->AddFullPath);
        EXPECT_FALSE(list->HidePathExtension);
    }
    // Card numbers outside 1 to 10 give null instead of throwing.
    EXPECT_EQ(FBin->QuickList(0), nullptr);
    EXPECT_EQ(FBin->QuickList(11), nullptr);
    EXPECT_EQ(FBin->QuickList(1)->Items(),
              QStringList({"Bat or butterfly [W F Md A P]", "Bat or butterfly in motion [W FM Md A P]",
                           "Bat or butterfly, black [W C' Md A P]", "Insect [W F Md A]", "Bug [D4 F Md A]",
                           "Face of an animal, white eyes [WS F Md Ad]",
                           "Face of a monster, white eyes [WS F Md (Hd) AgC]", "Halloween pumpkin face [W F Md (Hd)]",
                           "Lady with hands over her head [D4 M Md H]",
                           "Lady with figures on the sides, in relation [W F Gd H,(H)]",
                           "Figure on each side [D2 F Md (H)]", "Wolfes head [D7 F Md Ad AgC]"}));

    // After the switch the items are the translated ones: card I's first item reads in Norwegian,
    // and card X keeps its 13 items.
    FBin->SetLanguageType(ltNorskBM);
    EXPECT_EQ(FBin->QuickList(1)->Items().first(), "Flaggermus eller sommerfugl [W F Md A P]");
    EXPECT_EQ(FBin->QuickList(10)->Count(), 13);
}

TEST_F(DataModule, TheTenTemplatesHoldTheStoredReports)
{
    // Every name from ReportTemplates must have a template whose stored bytes equal the resource
    // data.
    for (const QString &name : ReportTemplates::TemplateNames()) {
        ASSERT_NE(FBin->Template(name), nullptr) << name.toStdString();
        EXPECT_EQ(FBin->Template(name)->FileData().Bytes(), ReportTemplates::TemplateData(name));
    }
    EXPECT_EQ(FBin->Template("OtherTemplate"), nullptr);
    EXPECT_EQ(FBin->AllTemplate()->objectName(), "AllTemplate");
    EXPECT_EQ(FBin->ExternalTemplate()->FileData().Bytes(), FBin->StructureTemplate()->FileData().Bytes());
}

// A report never comes out empty as if it had succeeded.
TEST_F(DataModule, ATemplateThatCannotBeReadOrFilledIsAnErrorAndWritesNothing)
{
    // A storage with no data must throw, and the message must carry its object name. The buffer
    // must stay empty, so no half-written report remains.
    TFileStorage empty;
    empty.setObjectName("ScoringTemplate");
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    try {
        FBin->ExecuteTemplate(empty, stream);
        FAIL() << "an empty template was filled";
    } catch (const EEkRTFError &error) {
        EXPECT_EQ(error.Message(), "The report template ScoringTemplate could not be read");
    }
    EXPECT_TRUE(stream.data().isEmpty());

    TFileStorage broken;
    // This template has data but fails while being filled, which must also throw EEkRTFError and
    // leave the same buffer empty.
    const QByteArray rtf = "{\\rtf1 \\\\If(HideData())\\\\ hidden}";
    broken.FileData().SetData(rtf.size(), rtf.constData());
    EXPECT_THROW(FBin->ExecuteTemplate(broken, stream), EEkRTFError);
    EXPECT_TRUE(stream.data().isEmpty());
}

TEST_F(DataModule, TheRecentFilesListIsSavedOnEveryChange)
{
    QTemporaryDir folder;
    // Redirects the app data folder, so the MRU file is written inside the temporary folder.
    FBin->SetAppDataPath(folder.path());
    TRecentItems *list = FBin->MRUFilesList();
    EXPECT_EQ(list->MaxItems(), 9);
    EXPECT_EQ(list->Prefix, "MRU");
    EXPECT_FALSE(list->HidePathExtension);
    // The test connects OnChange itself, and MRUFilesListChange is what writes the file.
    list->OnChange = [this](QObject *sender) { FBin->MRUFilesListChange(sender); };

    QStringList added;
    // prepend keeps added in the list's newest-first order. With at most nine items the saved file
    // holds protocol 10 down to protocol 2, which is added.mid(0, 9).
    for (int i = 1; i <= 10; ++i) {
        added.prepend(folder.filePath(QStringLiteral("protocol %1.zer").arg(i)));
        list->Add(added.first());
    }
    const QString saved = folder.filePath("ZERProg.mru");
    TRecentItems loaded;
    loaded.SetMaxItems(9);
    loaded.LoadFromFile(saved);
    EXPECT_EQ(loaded.Items(), added.mid(0, 9));

    // Removing added.at(3), protocol 7, saves again, leaving 8 entries in the file.
    list->Remove(added.at(3));
    loaded.LoadFromFile(saved);
    EXPECT_EQ(loaded.Count(), 8);
    EXPECT_FALSE(loaded.Items().contains(added.at(3)));
    EXPECT_TRUE(FErrorBoxes.isEmpty());
}

TEST_F(DataModule, ARecentFilesListThatCannotBeSavedIsReportedAndTheProgramGoesOn)
{
    QTemporaryDir folder;
    // The folder does not exist, so the save fails. The error is recorded as caption | text, and
    // the item stays in the list.
    FBin->SetAppDataPath(folder.filePath("missing"));
    FBin->MRUFilesList()->OnChange = [this](QObject *sender) { FBin->MRUFilesListChange(sender); };
    FBin->MRUFilesList()->Add(folder.filePath("a.zer"));
    EXPECT_EQ(FErrorBoxes, QStringList({"File Open Error | Could not open Recently Used Files list"}));
    EXPECT_EQ(FBin->MRUFilesList()->Count(), 1);

    // After the language switch the same error comes back translated, and Clear also triggers a
    // save.
    FBin->SetLanguageType(ltNorskBM);
    FBin->MRUFilesList()->Clear();
    EXPECT_EQ(FErrorBoxes.last(),
              QString::fromUtf8("Feil ved åpning av fil | Kunne ikke åpne listen over sist brukte filer"));
}

TEST_F(DataModule, ProgressRunsFromTheTextToAHundred)
{
    // The dialog title is taken from Application().Title.
    Application().Title = "ZER-Program";
    FBin->StartProgress("Reading");
    TProgressDialog *progress = FBin->Progress();
    EXPECT_EQ(progress->Max(), 100);
    EXPECT_EQ(progress->Title(), "ZER-Program");
    EXPECT_EQ(progress->TextLine1(), "Reading");
    // An empty text keeps the previous first line; a non-empty one replaces it.
    FBin->UpdateProgress(40, "");
    EXPECT_EQ(progress->Position(), 40);
    EXPECT_EQ(progress->TextLine1(), "Reading");
    FBin->UpdateProgress(60, "Calculating");
    EXPECT_EQ(progress->TextLine1(), "Calculating");
    // StopProgress sets the position to 100 even though the last update was 60.
    FBin->StopProgress();
    EXPECT_EQ(progress->Position(), 100);
}

TEST_F(DataModule, ReportListsAreUnsortedAndReplacedWhole)
{
    // Before any response list is set, the loop test answers False.
    EXPECT_EQ(Call("IsReResponses"), "False");
    auto *errors = new TItemList();
    FBin->SetCalcErrorList(errors);
    EXPECT_EQ(FBin->CalcErrorList(), errors);
    EXPECT_FALSE(errors->Sorted());
    // Keys 10, 9 and 1 come back in insertion order only because the list is unsorted.
    for (int key : {10, 9, 1})
        errors->AddKeyValue(key, QStringLiteral("line %1").arg(key));
    // Sets the cursor on the first entry; Walk then reads from there.
    errors->FirstSubItem();
    EXPECT_EQ(Walk("IsCalcErrorPoints", {"CalcErrorPoint"}, "IncCalcErrorPoint"),
              QList<QStringList>({{"line 10"}, {"line 9"}, {"line 1"}}));
}

// A protocol file that says when it is freed.
class WatchedFile : public TZERProgramFile
{
public:
    // Holds a reference to the flag, so the flag must outlive the file.
    explicit WatchedFile(bool &freed) : FFreed(freed) {}
    ~WatchedFile() override { FFreed = true; }

private:
    bool &FFreed;
};

TEST_F(DataModule, TheModuleOwnsTheProtocolFile)
{
    bool firstFreed = false;
    bool secondFreed = false;
    FBin->SetProtocolFile(std::make_unique<WatchedFile>(firstFreed));
    // Setting a second file frees the first one at once.
    FBin->SetProtocolFile(std::make_unique<WatchedFile>(secondFreed));
    EXPECT_TRUE(firstFreed);
    EXPECT_FALSE(secondFreed);
    // The module is reset inside the test so that secondFreed is still alive when the destructor
    // writes to it.
    FBin.reset();
    EXPECT_TRUE(secondFreed);
}

} // namespace
