/*
 * Builds the window's reports and shows, saves and prints them. TWindowReportForm answers the
 * report run's questions from the window's own controls: captions, shown texts, the scoring date,
 * grid column titles. CreateReports must run before any report is shown, since ShowReport and
 * InvalidateResults go through the report run it makes. ShowReport loads the run's header, footer
 * and results RTF into the three rich views. The printing commands show a report first if needed,
 * then lay out and print the results through one lazily made print object bound to those views.
 */
#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "core/globaldefs/Versions.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtf/view/RVPrint.h"
#include "platform/rtf/view/RichView.h"
#include "platform/win/FileDialogs.h"
#include "kit/controls/Vintrel.h"
#include "workbench/frames/RoCardFrameUnit.h"
#include "workbench/frames/StringGrid.h"
#include "kit/printing/PrintJob.h"
#include "kit/printing/PrinterDialogs.h"
#include "workbench/recording/RecordingFields.h"
#include "workbench/reports/ReportRun.h"
#include "kit/settings/ZERRegistry.h"

#include "ui_MainBaseFormUnit.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPrinter>

namespace {

// The control that shows each field of the report's data variables.
const std::pair<const char *, const char *> FieldControls[] = {
    {"RefNo", "RefNoEdit"},
    {"Recoded", "RecodedEdit"},
    {"Age", "AgeSpin"},
    {"Gender", "GenderSelectBox"},
    {"Place", "PlaceEdit"},
    {"DiagnosisSystem", "DiagnosisSelectBox"},
    {"DiagnosisNote", "DiagnosisMemo"},
    {"ImpressionNote", "ImpressionMemo"},
    {"Duration", "ProtocolDurationSpin"},
    {"Instruction", "InstructionSelectBox"},
    {"Administrator", "AdministratorEdit"},
    {"ScoredBy", "ScoredByEdit"},
    {"SessionName", "SessionsComboBox"},
    {"ScoringName", "ScoringsComboBox"},
    {"ScoringType", "ScoringTypeComboBox"},
};

const QString PrintJobTitle = QStringLiteral("ZER-Program");

// A caption as the report shows it: without its accelerator marks.
QString ShownCaption(QString caption)
{
    // Every ampersand goes, so "&Gender" becomes "Gender".
    return caption.remove(QLatin1Char('&'));
}

} // namespace

// What the window shows, for the data variables of a report: the captions of the
// labels and boxes of the fields, what the boxes and combo boxes show. A field whose
// control the window lacks shows nothing.
class TMainBaseForm::TWindowReportForm : public TReportForm
{
public:
    // Holds only a reference, so the window must outlive this object; the window owns it through
    // FReportForm.
    explicit TWindowReportForm(const TMainBaseForm &form) : FForm(form) {}

    QString FormText(const QString &code) const override { return FForm.Text(code); }

    // A select box's own caption, else the label that names the control.
    QString FieldCaption(const QString &variable) const override
    {
        // A select box names itself. Any other control is named by the label whose buddy it is.
        const QWidget *control = Control(variable);
        if (const auto *box = qobject_cast<const TXCustomBox *>(control))
            return ShownCaption(box->Caption());
        // The control test keeps a label with no buddy from matching a field whose control is
        // missing.
        for (const QLabel *label : FForm.findChildren<QLabel *>())
            if (control && label->buddy() == control)
                return ShownCaption(label->text());
        return QString();
    }

    QString FieldText(const QString &variable) const override
    {
        const QWidget *control = Control(variable);
        // Only select boxes and combo boxes give a text; any other control, or a missing one,
        // gives an empty string.
        if (const auto *box = qobject_cast<const TXCustomSelectBox *>(control))
            return box->Text();
        if (const auto *combo = qobject_cast<const QComboBox *>(control))
            return combo->currentText();
        return QString();
    }

    // The gender box's first item; the window's own text of it while the box is absent.
    QString NotRegisteredItem() const override
    {
        // The accelerator marks are stripped from the first item, as from every caption.
        const auto *box = qobject_cast<const TXCustomSelectBox *>(Control(QStringLiteral("Gender")));
        return box && !box->Items().isEmpty() ? ShownCaption(box->Items().first())
                                              : FForm.Text(QStringLiteral("NotRegistered"));
    }

    // What the scoring's date picker shows: the scoring's date.
    QDate ScoringDate() const override
    {
        // The date is read from the protocol file's field behind the scoring's date picker, not
        // from the picker widget, and converted through its double value.
        const TDataField *field = FindDataField(QStringLiteral("ScoringDatePicker"));
        return DateToQt(ReadField(*FForm.ProtocolFile(), *field, Date()).Value.ToDouble());
    }

    QString ColumnTitle(int column) const override
    {
        // Row 0 of the card frame's grid holds the titles; without a card frame every title is
        // empty.
        return FForm.CardFrame ? FForm.CardFrame->DataGrid()->Cell(column, 0) : QString();
    }

    QString ProgramVersion() const override { return FForm.ProgramVersion(); }
    QString ClassName() const override { return QString::fromLatin1(FForm.metaObject()->className()); }

private:
    const QWidget *Control(const QString &variable) const
    {
        // The table is searched in order. An unknown variable, or a control name the window lacks,
        // gives null.
        for (const auto &[field, control] : FieldControls)
            if (variable == QLatin1String(field))
                return FForm.findChild<QWidget *>(QLatin1String(control));
        return nullptr;
    }

    const TMainBaseForm &FForm;
};

void TMainBaseForm::CreateReports()
{
    // The form is made first because the report run keeps a reference to it.
    FReportForm = std::make_unique<TWindowReportForm>(*this);
    FReportRun = std::make_unique<TReportRun>(*Bin(), *Settings(), *FReportForm);
}

TRVPrint &TMainBaseForm::ResultsPrint()
{
    // Made on first use and bound once to the three views, so later calls reuse the same header,
    // footer and source.
    if (!FRVPrint) {
        FRVPrint = std::make_unique<TRVPrint>(Printer());
        FRVPrint->AssignSource(FUi->ResultsRichView);
        FRVPrint->SetHeader(FUi->HeaderRichView);
        FRVPrint->SetFooter(FUi->FooterRichView);
    }
    return *FRVPrint;
}

QString TMainBaseForm::ProgramVersion() const
{
    return FExeVersion ? FExeVersion->VersionStr() : QString();
}

bool TMainBaseForm::ShowReport(int kind)
{
    // The views are emptied before the run, so if Execute does not return, no earlier report stays
    // on screen.
    const std::array<TRichView *, 3> views = {FUi->HeaderRichView, FUi->FooterRichView, FUi->ResultsRichView};
    for (TRichView *view : views) {
        view->Clear();
        view->Format();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out of this method, also when Execute
    // throws.
    const struct TCursorRestore
    {
        ~TCursorRestore() { QApplication::restoreOverrideCursor(); }
    } restore;

    const TReportDocuments documents = FReportRun->Execute(kind);
    // Taken in the same order as views: header, footer, results, so index i pairs each RTF with
    // its view.
    const std::array<const QByteArray *, 3> rtf = {&documents.Header, &documents.Footer, &documents.Results};
    for (size_t i = 0; i < views.size(); ++i) {
        QBuffer stream;
        stream.setData(*rtf.at(i));
        stream.open(QIODevice::ReadOnly);
        views.at(i)->LoadRTFFromStream(stream);
        views.at(i)->Format();
    }
    // PrintActionExecute reads this to decide whether a report must be made first.
    FResultsShown = true;
    FShownReportKind = kind;
    const std::array<QAction *, rkVariables + 1> kinds = {FUi->ResultsAllAction, FUi->ResultsProtocolAction,
                                                          FUi->ResultsResponsesAction, FUi->ResultsScoringAction,
                                                          FUi->ResultsVariablesAction};
    // Only the five listed kinds have an action to check; any other kind leaves the checks as they
    // are.
    if (kind >= rkAll && kind <= rkVariables)
        kinds.at(size_t(kind))->setChecked(true);
    return true;
}

void TMainBaseForm::InvalidateResults()
{
    FReportRun->InvalidateResults();
}

void TMainBaseForm::ResultsActionExecute(int kind)
{
    ShowResultsPage();
    ShowReport(kind);
}

// An RTF file's dialog, starting in the window's folder.
static TFileDialog ReportFileDialog(TFileDialog::TKind kind, const QString &title, const QString &filter,
                                    const QString &initialDir)
{
    TFileDialog dialog(kind);
    dialog.Title = title;
    dialog.Filter = filter;
    dialog.InitialDir = initialDir;
    return dialog;
}

void TMainBaseForm::ResultsOpenExternalActionExecute()
{
    TFileDialog dialog = ReportFileDialog(TFileDialog::fdOpen, Text(QStringLiteral("ReportOpenDialogTitle")),
                                          Text(QStringLiteral("RTFFileDialogFilter")), FInitialDir);
    if (!dialog.Execute(this))
        return;
    // The chosen file becomes the external template's data, which the rkExternal report then
    // shows.
    Bin()->ExternalTemplate()->FileData().LoadFromFile(dialog.FileName);
    ShowResultsPage();
    ShowReport(rkExternal);
}

// The report alone, without the page header and footer.
void TMainBaseForm::ResultsSaveAsActionExecute()
{
    TFileDialog dialog = ReportFileDialog(TFileDialog::fdSave, Text(QStringLiteral("ResultsSaveAsDialogTitle")),
                                          Text(QStringLiteral("RTFFileDialogFilter")), FInitialDir);
    dialog.DefaultExt = QStringLiteral("rtf");
    // The dialog opens with a proposed name ending in the rtf extension.
    dialog.FileName = ProposedFileName(dialog.DefaultExt);
    if (dialog.Execute(this))
        SaveOrTell(QStringLiteral("ReportSaveWayOut"),
                   [this, &dialog] { FUi->ResultsRichView->SaveRTF(dialog.FileName); });
}

// The shown report, or all data when no report is shown.
void TMainBaseForm::PrintActionExecute()
{
    // With nothing shown yet, the full report (rkAll) is built first, so printing always has a
    // report to print.
    if (!FResultsShown) {
        ShowResultsPage();
        ShowReport(rkAll);
    }
    PrintResults();
}

void TMainBaseForm::PrintReportActionExecute(int kind)
{
    ShowResultsPage();
    if (ShowReport(kind))
        PrintResults();
}

void TMainBaseForm::PrintResults()
{
    TRVPrint &print = ResultsPrint();
    // The print object is cleared on every return, also when the print dialog is cancelled.
    const struct TRelease
    {
        TRVPrint &Print;
        ~TRelease() { Print.Clear(); }
    } release{print};
    // The page count becomes the dialog's range, so with 5 pages it offers 1 to 5.
    const int pages = print.FormatPages();
    QPrinter &printer = Printer();
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, pages);
    if (!ExecutePrintDialog(printer, this))
        return;
    // With 5 pages, a chosen range of 2 to 3 prints pages 2 and 3; "all pages" prints 1 to 5.
    // Copies and collation come from the dialog too.
    const bool range = printer.printRange() == QPrinter::PageRange;
    RunPrintJob(printer, PrintJobTitle, [&](QPagedPaintDevice &device) {
        print.PrintPages(device, range ? printer.fromPage() : 1, range ? printer.toPage() : pages, printer.copyCount(),
                         printer.collateCopies());
    });
}

// Another printer or paper: the views are laid out again.
void TMainBaseForm::PrintSetupActionExecute()
{
    if (!ExecutePrinterSetup(Printer(), this))
        return;
    // The views take the new page size only when they are formatted again.
    for (TRichView *view : {FUi->HeaderRichView, FUi->FooterRichView, FUi->ResultsRichView})
        view->Format();
}
