#include "converter/spss/SPSSDataRows.h"

#include "converter/spss/SPSSLayout.h"
#include "core/globaldefs/DataKeys.h"
#include "core/support/ErrorRaising.h"
#include "core/support/StrUtils.h"
#include "core/support/Translate.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Win1252.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <functional>

namespace {

const QString RoutineName = QStringLiteral("DoConvertZERv20ToSPSS");
const QString BlendsName = QStringLiteral("Blends");
constexpr qint32 ZERScoringSystemId = 1;

// Windows-1252 codes above the ASCII range that a converted reference number drops:
// the euro, pound and currency signs, the section sign, diaeresis, acute accent and
// the Nordic letters.
constexpr std::array<unsigned char, 16> DroppedHighCodes = {
    128, 163, 164, 167, 168, 180, 196, 197, 198, 214, 216, 228, 229, 230, 246, 248};

bool IsDroppedFromCaseId(QChar c)
{
    if (!IsWin1252Char(c))
        return false;
    const unsigned char code = CharToWin1252(c);
    if ((code >= 32 && code <= 47) || (code >= 58 && code <= 126))
        return true;
    return std::find(DroppedHighCodes.begin(), DroppedHighCodes.end(), code) != DroppedHighCodes.end();
}

bool BreaksTheRow(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A field is added to a tab-separated line: the first field of an empty line stands
// alone, every later one gets a tab, also when it is empty (TStrUtils::JoinText with
// the empty items kept, done in place). Where the field starts.
qsizetype StartField(QString &line)
{
    if (!line.isEmpty())
        line += QLatin1Char('\t');
    return line.size();
}

// The field from `start` to the end of the line as DataFieldText gives it.
void EndField(QString &line, qsizetype start)
{
    if (std::any_of(line.cbegin() + start, line.cend(), BreaksTheRow))
        std::replace_if(line.begin() + start, line.end(), BreaksTheRow, QLatin1Char(' '));
}

void AppendField(QString &line, const QString &field)
{
    const qsizetype start = StartField(line);
    line += field;
    EndField(line, start);
}

// AppendField of the value's text, or of the missing value when it is empty. The text
// is written into the line directly.
void AppendValueField(QString &line, const Variant &value, const QString &missingValue)
{
    const qsizetype start = StartField(line);
    value.AppendString(line);
    if (line.size() == start)
        line += missingValue;
    EndField(line, start);
}

// AppendField of the field in lower case. A name of ASCII letters is lowered in place,
// which spares a text per name of every row's header.
void AppendLowerCaseField(QString &line, const QString &field)
{
    if (!std::all_of(field.begin(), field.end(), [](QChar c) { return c.unicode() < 128; })) {
        AppendField(line, field.toLower());
        return;
    }
    const qsizetype start = line.size();
    AppendField(line, field);
    for (QChar *c = line.data() + start, *end = line.data() + line.size(); c != end; ++c)
        if (*c >= u'A' && *c <= u'Z')
            *c = QChar(c->unicode() + (u'a' - u'A'));
}

// The scoring of system 1 in the default session whose version is 2.x and whose
// "ScoringType" is the one asked for; nullptr when there is none.
TScoring *FindScoringOfType(const TZERProgramFile &file, const TSession *session, int scoringType)
{
    if (!file.HasScoringSystem(ZERScoringSystemId))
        return nullptr;
    const TScoringSystem *system = file.GetScoringSystem(ZERScoringSystemId);
    for (int i = 0; i < system->ScoringCount(); ++i) {
        TScoring *scoring = system->GetScoringAt(i);
        if (scoring->Version()->Major() == 2 && scoring->InSessionId() == session->Id()
            && scoring->GetData(DataKey::ScoringType, 0).ToInt() == scoringType)
            return scoring;
    }
    return nullptr;
}

TScoring *ChooseScoring(const TZERProgramFile &file, const TSession *session, TScoringChoice choice)
{
    TScoring *chosen = nullptr;
    if (choice == scOriginalScoring)
        chosen = FindScoringOfType(file, session, 0);
    else if (choice == scFinalScoring)
        chosen = FindScoringOfType(file, session, 2);
    return chosen ? chosen : file.GetDefaultScoring(ZERScoringSystemId, session);
}

// The alias under which the calculation holds the name: a value of the Rorschach layer,
// a score, a value or a variable of the 2.0 definition tables.
QString DefinedAlias(const QString &name)
{
    const auto find = [&name](const auto &table, QString &alias) {
        for (const auto &row : table)
            if (row.Name == name) {
                alias = row.Alias;
                return true;
            }
        return false;
    };
    QString alias;
    if (find(RoValueDefinitions, alias) || find(ValueDefinitions, alias) || find(VariableDefinitions, alias))
        return alias;
    for (const TScoreDefinition &score : ScoreDefinitions)
        if (score.Symbol == name)
            return score.Alias;
    return name;
}

// Runs a calculation that the row maker keeps: the scoring that runs it frees only this.
class TKeptCalculationRun : public TCalculationRun
{
public:
    explicit TKeptCalculationRun(TCalculation &calculation) : FCalculation(calculation) {}
    // The scoring goes with its file; the calculation stays.
    ~TKeptCalculationRun() override { FCalculation.SetScoring(nullptr); }
    TKeptCalculationRun(const TKeptCalculationRun &) = delete;
    TKeptCalculationRun &operator=(const TKeptCalculationRun &) = delete;

    void SetScoring(TScoring *scoring) override { FCalculation.SetScoring(scoring); }
    void Init() override { FCalculation.Init(); }
    void PrepareProtocol(TProtocol *protocol) override { FCalculation.PrepareProtocol(protocol); }
    void Tabulate(TScoringItem *item) override { FCalculation.Tabulate(item); }
    void Finalize() override { FCalculation.Finalize(); }
    void CalculateVariables() override { FCalculation.CalculateVariables(); }
    void PostProcess(TProtocol *protocol) override { FCalculation.PostProcess(protocol); }

private:
    TCalculation &FCalculation;
};

class TRowBuilder
{
public:
    TRowBuilder(const TSPSSRowOptions &options, const TTextLookup &texts, std::unique_ptr<TCalculation> &calculation,
                QString *header, QString &row)
        : FOptions(options), FTexts(texts), FCalculation(calculation), FHeader(header), FRow(row)
    {
    }

    void AddPersonFields(const TZERProgramFile &file, int index);
    void AddVariables(const TZERProgramFile &file);

private:
    const TSPSSRowOptions &FOptions;
    const TTextLookup &FTexts;
    std::unique_ptr<TCalculation> &FCalculation;
    QString *FHeader;
    QString &FRow;

    void AddField(int personField, const QString &value);
    QString ValueOrMissing(const TDataItemList &item, const QString &key) const;
    QString DurationOrMissing(const TDataItemList &protocol) const;
    const TCalculation &Calculate(const TZERProgramFile &file);
    // The value of the calculation's variable of that name; its alias goes to the header.
    Variant AddVariable(const TCalculation &calculation, const QString &name);
};

void TRowBuilder::AddField(int personField, const QString &value)
{
    if (FHeader)
        AppendField(*FHeader, FTexts(QString::fromLatin1(SPSSPersonFields[personField].Key)));
    AppendField(FRow, value);
}

QString TRowBuilder::ValueOrMissing(const TDataItemList &item, const QString &key) const
{
    return item.HasData(key) ? item.GetData(key).ToString() : FOptions.MissingValue;
}

// The main program stores the duration as a day fraction, the v1.x conversion as a
// date-time without a date part: either is written as the day fraction in the number
// format of the language, the one form that loads into the template's numeric
// duration variable.
QString TRowBuilder::DurationOrMissing(const TDataItemList &protocol) const
{
    if (!protocol.HasData(DataKey::Duration))
        return FOptions.MissingValue;
    const Variant duration = protocol.GetData(DataKey::Duration);
    return duration.VarType() == varDate ? Variant(duration.ToDouble()).ToString() : duration.ToString();
}

void TRowBuilder::AddPersonFields(const TZERProgramFile &file, int index)
{
    const TPerson &person = *file.Person();
    const TSession &session = *person.DefaultSession();
    const QString refNo = person.GetData(DataKey::RefNo).ToString();
    AddField(0, CaseId(refNo, FOptions.ConvertRefNo, index));
    AddField(1, PadField(refNo, RefNoFieldWidth));
    AddField(2, PadField(person.GetData(DataKey::Recoded).ToString(), RecodedFieldWidth));
    AddField(3, ValueOrMissing(person, DataKey::Age));
    AddField(4, ValueOrMissing(person, DataKey::Gender));
    AddField(5, PadField(session.GetData(DataKey::DateStr).ToString(), SessionDateFieldWidth));
    AddField(6, DurationOrMissing(*file.DefaultProtocol()));
    const int instruction = InstructionCode(session.GetData(DataKey::Instruction, DefaultInstruction).ToInt(),
                                            file.FileVersion()->IsOlderStr(QStringLiteral("2.1")));
    AddField(7, instruction == 0 ? QString() : QString::number(instruction));
}

const TCalculation &TRowBuilder::Calculate(const TZERProgramFile &file)
{
    TSession *session = file.Person()->DefaultSession();
    TScoring *scoring = ChooseScoring(file, session, FOptions.ScoringChoice);
    if (!scoring)
        throw EAbort(FTexts(QStringLiteral("SPSSNoScoring")));
    if (FOptions.LimitCalculation)
        file.DefaultProtocol()->SetCardLimit(FOptions.MaxResponsesPerCard);
    // A calculation whose first Init failed half-way is made anew.
    if (!FCalculation || !FCalculation->Initialized())
        FCalculation = FOptions.NewCalculation();
    try {
        scoring->Calculate(new TKeptCalculationRun(*FCalculation), new TScoringParser(scoring, session), session);
    } catch (const ECalcIncompleteScoring &error) {
        throw EAbort(error.Message() + QStringLiteral("\r\n") + scoring->Parser()->Errors());
    }
    return *FCalculation;
}

Variant TRowBuilder::AddVariable(const TCalculation &calculation, const QString &name)
{
    try {
        const TVariable *variable = calculation.GetVariable(name);
        if (FHeader)
            AppendLowerCaseField(*FHeader, variable->Alias());
        return variable->Value();
    } catch (const Exception &) {
        RaiseErrorFmt(FTexts(QStringLiteral("ErrorAddingVariable")), {Variant(name)}, RoutineName);
    }
}

void TRowBuilder::AddVariables(const TZERProgramFile &file)
{
    const TCalculation &calculation = Calculate(file);
    for (const QString &name : SPSSVariableNames)
        AppendValueField(FRow, AddVariable(calculation, name), FOptions.MissingValue);
    const QString blends = AddVariable(calculation, BlendsName).ToString();
    AppendField(FRow, QString::number(TStrUtils::TextToList(blends).size()));
}

} // namespace

QString ConverterSPSSTextTable()
{
    Q_INIT_RESOURCE(ConverterSPSSTranslations);
    return QStringLiteral(":/translations/ConverterSPSS.tsv");
}

QString PadField(const QString &text, int width)
{
    return (QLatin1Char('"') + text).leftJustified(width, QLatin1Char(' '), true);
}

QString CaseId(const QString &refNo, bool convertRefNo, int index)
{
    QString digits;
    if (convertRefNo)
        for (const QChar c : refNo)
            if (!IsDroppedFromCaseId(c))
                digits += c;
    return digits.isEmpty() ? QString::number(index + 1) : digits;
}

int InstructionCode(int storedInstruction, bool olderThan21)
{
    if (!olderThan21 || storedInstruction < 0 || storedInstruction > 3)
        return storedInstruction;
    return (storedInstruction + 1) % 4;
}

QString DataFieldText(const QString &value)
{
    QString text = value;
    EndField(text, 0);
    return text;
}

QString SPSSHeaderRow(const TTextLookup &texts)
{
    QString header;
    for (const TSPSSPersonField &field : SPSSPersonFields)
        AppendField(header, texts(QString::fromLatin1(field.Key)));
    for (const QString &name : SPSSVariableNames)
        AppendLowerCaseField(header, DefinedAlias(name));
    AppendLowerCaseField(header, DefinedAlias(BlendsName));
    return header;
}

TSPSSRowMaker::TSPSSRowMaker(const TSPSSRowOptions &options, const TTextLookup &texts)
    : FOptions(options), FTexts(texts)
{
}

TSPSSRowMaker::~TSPSSRowMaker() = default;

void TSPSSRowMaker::MakeRow(const QString &fileName, int index, QString *header, QString &row)
{
    row.resize(0); // keeps the room of the last row
    // Opening a missing file would make a new, empty protocol instead.
    if (!QFileInfo::exists(fileName))
        throw Exception(Format(Translate(TTextLevel::Base, QStringLiteral("ItemCouldNotLoadFile")), {fileName}));
    const auto file = TGenericFile::OpenFile<TZERProgramFile>(fileName, true);
    TRowBuilder builder(FOptions, FTexts, FCalculation, header, row);
    builder.AddPersonFields(*file, index);
    builder.AddVariables(*file);
}

void DoConvertZERv20ToSPSS(const QString &fileName, int index, const TSPSSRowOptions &options,
                           const TTextLookup &texts, QString *header, QString &row)
{
    TSPSSRowMaker(options, texts).MakeRow(fileName, index, header, row);
}
