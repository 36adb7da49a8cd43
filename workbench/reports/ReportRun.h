#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class TBin;
class TReportSettings;
class TCalculationRun;
class TDataItemList;
class TScoringParser;
class TZERProgramFile;
class TZERRegistry;
class TZERv20Calculation;

// The report kinds, numbered as the main window asks for them.
enum TReportKind {
    rkAll,
    rkProtocol,
    rkResponses,
    rkScoring,
    rkVariables,
    rkRespScore,
    rkStructure,
    rkExternal,
};
constexpr int ReportKindCount = rkExternal + 1;

// The data module's template of the report kind ("AllTemplate" ... "ExternalTemplate").
QString ReportTemplateName(int kind);

// What the main window shows of the open file, in its language, for the data variables
// of a report.
class TReportForm
{
public:
    virtual ~TReportForm() = default;

    // The window's text of the code.
    virtual QString FormText(const QString &code) const = 0;
    // The caption of the label or box of a field, named by its report variable: "RefNo",
    // "Recoded", "Age", "Gender", "Place", "DiagnosisSystem", "DiagnosisNote",
    // "ImpressionNote", "Duration", "Instruction", "Administrator", "ScoredBy".
    virtual QString FieldCaption(const QString &variable) const = 0;
    // What a box or a combo box shows: the checked items of "Gender",
    // "DiagnosisSystem" and "Instruction", the chosen entry of "SessionName",
    // "ScoringName" and "ScoringType".
    virtual QString FieldText(const QString &variable) const = 0;
    // The first item of the gender box, which stands for a value the file lacks.
    virtual QString NotRegisteredItem() const = 0;
    // The date of the scoring's date picker.
    virtual QDate ScoringDate() const = 0;
    // The title of a column of the card frame's grid (3 .. 9: localisation ...
    // cognitive deviance).
    virtual QString ColumnTitle(int column) const = 0;
    // The program's version ("2.2.0.0").
    virtual QString ProgramVersion() const = 0;
    // The class name that errors of the report name as their object.
    virtual QString ClassName() const = 0;
};

// The three documents of a report: the page header, the page footer and the report.
struct TReportDocuments
{
    QByteArray Header;
    QByteArray Footer;
    QByteArray Results;
};

// One report of the open protocol: the report variables of the person, the session,
// the protocol and the scoring go into the data module's report generator, the
// current scoring is calculated (with the card limit of the settings), the calculated
// variables follow, and the header, footer and report templates are filled.
//
// A failed calculation does not stop the report: its message becomes the variable
// "CalcErrorMessage", an incomplete scoring lists the parser's error lines, and the
// scoring stays without a calculation, so the templates show the errors instead of
// the results.
class TReportRun
{
public:
    using TReportTexts = QList<std::pair<QString, QString>>;

    TReportRun(TBin &bin, const TZERRegistry &settings, const TReportForm &form);
    ~TReportRun();
    TReportRun(const TReportRun &) = delete;
    TReportRun &operator=(const TReportRun &) = delete;

    // Fills the header, the footer and the report of the kind. Errors of the generator
    // pass on; the generator is emptied and the calculation freed on every path.
    TReportDocuments Execute(int kind);
    // The steps of Execute: new report lists, the data variables, the calculation and
    // the calculated variables (a calculation error goes into "CalcErrorMessage"),
    // every list at its first entry; then the three documents filled.
    void PrepareVariables();
    // The data module's new lists of calculation errors (owning its lines) and of
    // responses (not owning them); the old ones are freed.
    void NewReportLists();
    TReportDocuments FillDocuments(int kind);

    // The card limit of the current protocol: the settings' number of responses per
    // card while "LimitCalc" is on, no limit while it is off.
    void ApplyCardLimit();
    // The current scoring calculated afresh (the calculation errors pass on).
    void Calculate();
    TCalculationRun *CreateCalculation() const;
    TScoringParser *CreateScoringParser() const;
    // The calculation of the current scoring; it must be calculated.
    const TZERv20Calculation &Calculation() const;

    // The report variables: a boolean, a boolean data value of the list, a text data
    // value of the list with its label, a text, and a text with its label (the label
    // under the name followed by "Ti").
    void SetReportBoolean(const QString &name, bool flag);
    void SetReportBooleanData(const QString &name, const TDataItemList *data);
    void SetReportDataText(const QString &name, const QString &label, const TDataItemList *data);
    void SetReportText(const QString &name, const QString &text);
    void SetReportLabelledText(const QString &name, const QString &label, const QString &value);

    // The data variables, and the response list of the report.
    void SetReportVariables();
    // The calculated variables: the reaction-time category, the note on excluded
    // responses and each name of both report lists. All are worked out, and checked
    // against the variables there, before the first is added, so a failure adds none.
    void AddCalculatedReportVariables();
    // Label and value of each calculated variable (its alias + "Ti", its alias);
    // "ErrorAddingReportVariable" with the name when one cannot be found.
    TReportTexts ReportVariableTexts(const QStringList &names) const;
    void AddReportVariable(const QStringList &names);

    // When the generator holds variables: the scoring's calculation and parser are
    // freed and the variables cleared.
    void InvalidateResults();

private:
    TZERProgramFile &File() const;
    QString NotRegistered() const;
    void SetCalcErrorMessage(const QString &message);
    void AddCalcErrorLines();
    void FillResponseList();
    void AddTexts(const TReportTexts &texts);
    QByteArray FillTemplate(const QString &name);

    TBin &FBin;
    const TZERRegistry &FSettings;
    const TReportForm &FForm;
    std::unique_ptr<TReportSettings> FReportSettings;
};
