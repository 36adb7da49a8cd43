/*
 * Builds the about box by inserting the designer pages into the base form's text column and hiding
 * that form's own text and information widgets. It then sets up the links on the program page and
 * loads one credit document per language into TFileStorage objects owned by the dialog. Prepare
 * fills the version caption, loads the licence and loads the credits. To load the credits it
 * extracts the document of the dialog's language to a temporary file, reads that file into the
 * rich view and deletes it. eventFilter watches the pictures beside the links and passes a left
 * click on to their link.
 */
#include "workbench/maindialogs/AboutDlgUnit.h"

#include "core/bin/BinUnit.h"
#include "core/itemlists/FileStorage.h"
#include "core/support/DirUtils.h"
#include "core/support/WebAddresses.h"
#include "platform/rtl/Format.h"
#include "platform/translator/Translator.h"
#include "kit/controls/TranslatedWidgets.h"
#include "kit/controls/UrlLabel.h"
#include "kit/dialogs/ShowBoxes.h"
#include "workbench/maindialogs/MainDialogsTables.h"

#include "ui_AboutDlg.h"

#include <QBoxLayout>

#include <QFile>
#include <QMouseEvent>

namespace {

// The languages with credits of their own, in the order of the credit documents.
const std::array<TLanguageType, TAboutDlg::CreditLanguageCount> CreditLanguages = {
    ltEnglishUS, ltNorskBM, ltSvenska, ltDansk, ltSuomi};

constexpr int LinkImageSize = 16;

// Deletes the file when it goes out of scope.
class TTempFile
{
public:
    explicit TTempFile(QString fileName) : FFileName(std::move(fileName)) {}
    // Removing a file that was never written just fails quietly.
    ~TTempFile() { QFile::remove(FFileName); }
    // Copying is deleted so that the file is removed exactly once.
    TTempFile(const TTempFile &) = delete;
    TTempFile &operator=(const TTempFile &) = delete;
    const QString &FileName() const { return FFileName; }

private:
    QString FFileName;
};

} // namespace

QString TAboutDlg::CreditsTempFileName()
{
    // Each call gives the same name in the per-user data folder.
    return TDirUtils::JoinPath(TDirUtils::GetAppDataPath(), QStringLiteral("~gentemp1.tmp"));
}

TAboutDlg::TAboutDlg(QWidget *owner) : TZERDialogForm(owner), FUi(std::make_unique<Ui::TAboutDlg>())
{
    auto *pages = new QWidget;
    FUi->setupUi(pages);
    setObjectName(QStringLiteral("AboutDlg"));
    // The pages take the place of the form's text and information rows.
    findChild<QBoxLayout *>(QStringLiteral("TextColumn"))->insertWidget(0, pages, 1);
    // These base-form widgets are hidden, not deleted, and are looked up by object name.
    for (const char *unused : {"TextLabel", "Text2Label", "ItemImage", "Bevel", "InfoImage", "InfoTextLabel"})
        findChild<QWidget *>(QLatin1String(unused))->hide();
    // Lets the text row take the extra height, so the pages grow with the dialog.
    findChild<QBoxLayout *>(QStringLiteral("ZERFormLayout"))
        ->setStretchFactor(findChild<QLayout *>(QStringLiteral("TextRow")), 1);
    TabTitlesFollowPages(FUi->PageControl);

    QFont name = FUi->ProgramNameLabel->font();
    name.setBold(true);
    name.setPixelSize(16);
    FUi->ProgramNameLabel->setFont(name);
    PrepareLink(FUi->MorvikUrlLabel, QStringLiteral(ZER_MAKER_URL), FUi->MorvikImage);
    PrepareLink(FUi->LumeroUrlLabel, QStringLiteral(ZER_FAMILY_URL), FUi->LumeroImage);
    PrepareLink(FUi->PublicationUrlLabel, QStringLiteral(ZER_FAMILY_URL), FUi->PublicationImage);
    PrepareLink(FUi->OrderUrlLabel, QStringLiteral(ZER_MAKER_URL), nullptr);

    // FCredits follows the order of CreditLanguages, so slot i holds the document of language i.
    for (size_t i = 0; i < FCredits.size(); ++i) {
        auto *storage = new TFileStorage(this);
        storage->setObjectName(QStringLiteral("Credits") + LanguageCode(CreditLanguages.at(i)));
        storage->FileData().LoadFromFile(MainDialogsCredits(LanguageCode(CreditLanguages.at(i))));
        FCredits.at(i) = storage;
    }
    AddTranslationTable(MainDialogsTable(QStringLiteral("AboutDlg")));

    SetModalButtons(mbsInfo);
    FUi->PageControl->setCurrentWidget(FUi->ProgramSheet);
}

TAboutDlg::~TAboutDlg() = default;

// The address is shown without its scheme; the picture beside a link opens it too.
void TAboutDlg::PrepareLink(Tk4tUrlLabel *link, const QString &address, QLabel *image)
{
    const QUrl url(address);
    // Any scheme other than http is treated as https.
    link->SetURLType(url.scheme() == u"http" ? utHttp : utHttps);
    QString shown = address;
    // Drops the scheme and "://": for "https", 5 + 3 = 8 characters. A trailing slash is dropped
    // only from the label, not from the URL.
    shown.remove(0, url.scheme().size() + 3);
    link->SetURL(shown);
    link->setText(shown.endsWith(u'/') ? shown.chopped(1) : shown);
    if (image) {
        image->setPixmap(style()->standardIcon(QStyle::SP_DirLinkIcon).pixmap(LinkImageSize, LinkImageSize));
        // Stores the link on the picture for eventFilter to find.
        image->setProperty("Link", QVariant::fromValue(static_cast<QObject *>(link)));
        image->installEventFilter(this);
    }
}

bool TAboutDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A watched object without a Link property yields null and falls through to the base
        // filter.
        if (auto *link = qobject_cast<Tk4tUrlLabel *>(watched->property("Link").value<QObject *>())) {
            link->Click();
            return true;
        }
    }
    return TZERDialogForm::eventFilter(watched, event);
}

TFileStorage *TAboutDlg::Credits(TLanguageType language) const
{
    for (size_t i = 0; i < CreditLanguages.size(); ++i)
        if (CreditLanguages.at(i) == language)
            return FCredits.at(i);
    // A language without its own credits falls back to slot 0, English (US).
    return FCredits.front();
}

void TAboutDlg::Prepare(const QString &version)
{
    FUi->VersionLabel->setText(Format(Translator()->GetText(QStringLiteral("VersionCaption")), {version}));
    LoadLicense();
    LoadCredits();
}

void TAboutDlg::ShowLicensePage()
{
    FUi->PageControl->setCurrentWidget(FUi->LicenseSheet);
}

void TAboutDlg::LoadLicense()
{
    const TBin *bin = TBin::Instance();
    // With no TBin instance the name is empty, and the page shows the no-licence text.
    const QString fileName = bin ? bin->LicenceFilename() : QString();
    FUi->LicenseRichView->Clear();
    // An installation without a licence text is no error to report each time the box
    // opens: the page itself says that there is none.
    if (fileName.isEmpty() || !QFile::exists(fileName)) {
        FUi->LicenseRichView->setPlainText(Translator()->GetText(QStringLiteral("NoLicenceText")));
        return;
    }
    FUi->LicenseRichView->LoadRTF(fileName);
    FUi->LicenseRichView->Format();
}

void TAboutDlg::LoadCredits()
{
    // Makes sure the folder exists before the document is extracted into it.
    TDirUtils::ForceDirectories(TDirUtils::GetAppDataPath());
    // The file is removed when this object goes out of scope at the end of the method, after
    // LoadRTF has read it.
    const TTempFile file(CreditsTempFileName());
    Credits(Language())->Extract(file.FileName());
    FUi->CreditRichView->Clear();
    FUi->CreditRichView->LoadRTF(file.FileName());
    FUi->CreditRichView->Format();
}
