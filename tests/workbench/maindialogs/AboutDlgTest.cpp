/*
 * Tests the about dialog as the main window prepares it in each language: its version label, its
 * credits and licence views, its start page and its links. The fixture installs a shell-open
 * handler that records URLs in Opened instead of opening them. On teardown it removes the handler,
 * deletes any licence file a test wrote and checks that no queued dialog answer is left unused.
 */
#include "workbench/maindialogs/AboutDlgUnit.h"

#include "core/bin/BinUnit.h"
#include "core/support/DirUtils.h"
#include "platform/rtf/view/RichView.h"
#include "platform/win/system/ShellOpen.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestSupport.h"
#include "kit/controls/UrlLabel.h"
#include "core/support/WebAddresses.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AboutDialog : public ::testing::Test
{
protected:
    AboutDialog()
    {
        // Returning true reports each open as done, so the dialog sees success without anything
        // being launched.
        SetShellOpenHandler([this](const QUrl &url) {
            Opened << url;
            return true;
        });
    }
    ~AboutDialog() override
    {
        SetShellOpenHandler(nullptr);
        // Removes a licence file left behind when a test stops before deleting it.
        if (!LicenceFile.isEmpty())
            QFile::remove(LicenceFile);
        // Every answer queued for a message box must have been consumed by a box that appeared.
        EXPECT_EQ(Answers.Pending(), 0);
    }

    // The about box as the main window prepares it, in the language.
    std::unique_ptr<TAboutDlg> Prepared(TLanguageType language)
    {
        Bin.SetLanguageType(language);
        auto dialog = std::make_unique<TAboutDlg>();
        dialog->SetLanguage(language);
        dialog->Prepare("2.2.0.0");
        return dialog;
    }
    static QString Text(const TAboutDlg &dialog, const char *view)
    {
        return dialog.findChild<TRichView *>(QLatin1String(view))->toPlainText();
    }

    TBin Bin;
    ZerTest::DialogAnswers Answers;
    QList<QUrl> Opened;
    QString LicenceFile;
};

// No licence file is installed beside the test program: the licence page says so, and
// no error box comes up each time the box opens.
TEST_F(AboutDialog, ShowsTheVersionTheCreditsOfItsLanguageAndThatNoLicenceIsInstalled)
{
    // Swedish, Danish and Finnish have their own credits titles but show the English no-licence
    // sentence; only Norwegian translates it.
    const struct
    {
        TLanguageType Language;
        QString Version;
        QString CreditsTitle;
        QString NoLicence;
    } cases[] = {
        {ltEnglishUS, "Version 2.2.0.0", "Credits", "No licence text is installed."},
        {ltNorskBM, "Versjon 2.2.0.0", "Medvirkende", "Ingen lisenstekst er installert."},
        {ltSvenska, "Version 2.2.0.0", "Medverkande", "No licence text is installed."},
        {ltDansk, "Version 2.2.0.0", "Medvirkende", "No licence text is installed."},
        {ltSuomi, "Version 2.2.0.0", "Tekijät", "No licence text is installed."},
    };
    for (const auto &c : cases) {
        const auto dialog = Prepared(c.Language);
        EXPECT_EQ(dialog->findChild<QLabel *>("VersionLabel")->text(), c.Version);
        EXPECT_TRUE(Text(*dialog, "CreditRichView").contains(c.CreditsTitle)) << LanguageName(c.Language).toStdString();
        EXPECT_EQ(Text(*dialog, "LicenseRichView"), c.NoLicence);
        // Preparing the dialog leaves no credits temporary file behind.
        EXPECT_FALSE(QFile::exists(TAboutDlg::CreditsTempFileName()));
    }
    // The missing licence is shown in the view, and no error box comes up.
    EXPECT_TRUE(Answers.Shown().isEmpty());
}

TEST_F(AboutDialog, TheCreditsOfTheSwedishAndTheEnglishBoxDiffer)
{
    const QString swedish = Text(*Prepared(ltSvenska), "CreditRichView");
    const QString english = Text(*Prepared(ltEnglishUS), "CreditRichView");
    EXPECT_TRUE(swedish.contains("Byggt med"));
    EXPECT_TRUE(english.contains("Built with"));
    EXPECT_NE(swedish, english);
}

// Writes a minimal RTF licence where Bin.LicenceFilename() points for each language, and checks
// that the view shows its text.
TEST_F(AboutDialog, ShowsTheLicenceAgreementOfTheLanguageFolder)
{
    for (const TLanguageType language : {ltEnglishUS, ltNorskBM}) {
        Bin.SetLanguageType(language);
        // LicenceFile stays set after each file is removed, so the destructor also cleans up if a
        // check aborts first.
        LicenceFile = Bin.LicenceFilename();
        QDir().mkpath(QFileInfo(LicenceFile).path());
        ZerTest::WriteWholeFile(LicenceFile, "{\\rtf1\\ansi Agreement of " + LanguageCode(language).toLatin1() + "\\par}");
        const auto dialog = Prepared(language);
        EXPECT_EQ(Text(*dialog, "LicenseRichView").trimmed(), "Agreement of " + LanguageCode(language));
        QFile::remove(LicenceFile);
    }
    EXPECT_TRUE(Answers.Shown().isEmpty());
    // LicenceFile holds the last language's path, the Norwegian one under the NOR folder.
    EXPECT_TRUE(LicenceFile.endsWith("/NOR/Lisens.rtf"));
}

TEST_F(AboutDialog, OpensOnTheProgramPageOrOnTheLicence)
{
    const auto dialog = Prepared(ltEnglishUS);
    const auto *pages = dialog->findChild<QTabWidget *>("PageControl");
    // The dialog opens on the program page; ShowLicensePage switches to the third tab, and the
    // dialog uses the info button set.
    EXPECT_EQ(pages->currentWidget()->objectName(), "ProgramSheet");
    EXPECT_EQ(pages->tabText(2), "License");
    dialog->ShowLicensePage();
    EXPECT_EQ(pages->currentWidget()->objectName(), "LicenseSheet");
    EXPECT_EQ(dialog->ModalButtons(), mbsInfo);
}

TEST_F(AboutDialog, TheLinksAndThePicturesBesideThemOpenTheHomePages)
{
    const auto dialog = Prepared(ltEnglishUS);
    dialog->show();
    QTest::mouseClick(dialog->findChild<Tk4tUrlLabel *>("MorvikUrlLabel"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QLabel *>("LumeroImage"), Qt::LeftButton);
    // The link label and the picture each open one home page, recorded in click order through the
    // fixture's handler.
    EXPECT_EQ(Opened, QList<QUrl>({QUrl(ZER_MAKER_URL), QUrl(ZER_FAMILY_URL)}));
}

} // namespace
