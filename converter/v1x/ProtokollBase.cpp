/*
 * Opens a v1.x protocol file through the object stream and answers the person, session and scoring
 * values stored under the names of the v1.x form controls. TFilStream reads the root list when the
 * file is constructed. TProtokollBase then checks that read, takes the version and points
 * FSessionList, FSession, FScoringList and FScoring at the first session and its first scoring, or
 * creates both for an empty file. Every getter reads through those four pointers, so Locate or
 * NewSession must have run before any getter is called. A version-0 file is upgraded in memory and
 * written back, and a failed write-back is only recorded.
 */
#include "converter/v1x/ProtokollBase.h"

#include "core/support/StrUtils.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"

#include <QFileInfo>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Name of the root list made for a file that does not exist yet.
const QString RootName = QStringLiteral("¤DataListe");
const QString SessionListKey = QStringLiteral("Opptakliste");
const QString ScoringListKey = QStringLiteral("Skoringliste");
const QString VersionKey = QStringLiteral("Versjon");
const QString InstructionKey = QStringLiteral("InstruksjonRadioGroup");
// Stamped into every file that is opened. Upgrade changes only version 0; any other value is
// simply overwritten.
constexpr int CurrentVersion = 1;

// Indexed by card - 1. Per-card keys are a prefix followed by the numeral, so card 4's response
// grid is "SvarIV".
const std::array<QString, 10> CardNumerals = {
    QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
    QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII"),
    QStringLiteral("IX"), QStringLiteral("X"),
};

// Response grid columns.
constexpr int RotationColumn = 1;
// Column 0 of the response grid is not read here.
constexpr int TextColumn = 2;
constexpr int InquiryColumn = 3;
// Scoring grid columns: the seven categories of a scoring.
constexpr int FirstCategoryColumn = 2;
constexpr int LastCategoryColumn = 8;

// Raises EListError for any card outside 1..10, so every per-card getter fails on such a card
// rather than returning an empty value.
QString CardNumeral(int card)
{
    if (card < 1 || card > static_cast<int>(CardNumerals.size()))
        throw EListError(QStringLiteral("There is no card %1").arg(card));
    return CardNumerals[card - 1];
}

// Text made only of whitespace counts as empty.
bool IsBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A missing object and an object of another class both raise the same Exception, which names the
// place.
TStreamListeObj &RequireList(TqyStreamable *object, const QString &place)
{
    auto *list = dynamic_cast<TStreamListeObj *>(object);
    if (!list)
        throw Exception(QStringLiteral("The v1.x protocol has no list %1").arg(place));
    return *list;
}

// The first element of the list, which must itself be a list.
TStreamListeObj &FirstList(const TStreamListeObj &list)
{
    return RequireList(list.GetObject(0), QStringLiteral("in \"%1\"").arg(list.Name()));
}

TStreamListeObj &ListUnder(const TStreamListeObj &list, const QString &key)
{
    // The element under the key, which must be a list.
    return RequireList(list.Find(key), QStringLiteral("\"%1\"").arg(key));
}

// A version-0 response grid with a rotation column: the old cells in order with an
// empty cell after the 1st, 4th, 7th and every further third one, so that each row of
// three cells gains an empty column 1. A grid of another width has its cells cut or
// filled with empty cells to its new size, so that the grid written back reads again.
// The grid has cells: its counts are at least 1 and their product is the number of
// cells read, so neither count is near the limit of its type.
std::unique_ptr<TStreamGridObj> WithRotationColumn(const TStreamGridObj &grid)
{
    auto upgraded = std::make_unique<TStreamGridObj>(grid.Name(), grid.RowCount, grid.ColCount + 1,
                                                     grid.Reserved1, grid.Reserved2);
    // Computed in qsizetype, so the row count times the widened column count cannot overflow int.
    const qsizetype size = qsizetype(grid.RowCount) * upgraded->ColCount;
    upgraded->Cells.reserve(size);
    // Example: a 2×3 grid with cells a b c d e f becomes a 2×4 grid a "" b c d "" e f. An empty
    // cell follows the cells at i = 0 and i = 3, and the loop stops at 8 cells.
    for (qsizetype i = 0; i < grid.Cells.size() && upgraded->Cells.size() < size; ++i) {
        upgraded->Cells.append(grid.Cells.at(i));
        if (i % 3 == 0 && upgraded->Cells.size() < size)
            upgraded->Cells.append(QString());
    }
    while (upgraded->Cells.size() < size)
        upgraded->Cells.append(QString());
    return upgraded;
}

// An absent key gives the empty text instead of going to GetString.
QString StringOf(const TStreamListeObj *list, const QString &key)
{
    return list->HasKey(key) ? list->GetString(key) : QString();
}

// Multi-line values are joined with TStrUtils::StringsToLine; an absent key gives the empty text.
QString LineOf(const TStreamListeObj *list, const QString &key)
{
    return list->HasKey(key) ? TStrUtils::StringsToLine(list->GetStrings(key)) : QString();
}

// Converts the stored variant with ToInt and does not check HasKey first.
int IntegerOf(const TStreamListeObj *list, const QString &key)
{
    return list->GetValue(key).ToInt();
}

// The grid of the card, or none; EInvalidCast when the key holds another class.
TStreamGridObj *Grid(const TStreamListeObj *list, const QString &prefix, int card)
{
    // The key is the prefix followed by the card's numeral; a card out of range raises in
    // CardNumeral before any lookup.
    TqyStreamable *object = list->Find(prefix + CardNumeral(card));
    if (!object)
        return nullptr;
    auto *grid = dynamic_cast<TStreamGridObj *>(object);
    if (!grid)
        throw EInvalidCast(InvalidCastText());
    return grid;
}

} // namespace

// TFilStream ---------------------------------------------------------------------------

TFilStream::TFilStream(const QString &fileName, quint8 kind) : TqyFileObjStream(fileName), FKind(kind)
{
    // A missing file is not an error: it gets an empty root list and Success stays true, and the
    // constructor of TProtokollBase then fills that list.
    if (QFileInfo::exists(fileName))
        ReadData();
    else
        FData = std::make_unique<TStreamListeObj>(RootName);
}

// Any std::exception raised while reading is caught here. FData then stays null, Success turns
// false and the exception's text becomes ReadError.
void TFilStream::ReadData()
{
    try {
        OpenRead();
        std::unique_ptr<TqyStreamable> root = ReadObject();
        // The root record must be a list; any other class is treated as an unreadable file.
        if (!dynamic_cast<TStreamListeObj *>(root.get()))
            throw EInvalidCast(InvalidCastText());
        // The stream is closed before ownership moves into FData, so a failing Close leaves FData
        // unset.
        Close();
        // The dynamic_cast above has already proved the class, so a static_cast is enough here.
        FData.reset(static_cast<TStreamListeObj *>(root.release()));
    } catch (const std::exception &error) {
        // The stream is closed only when OpenRead got as far as opening it. Calling Close in the
        // closed mode would raise a wrong-mode error of its own.
        if (Mode() != TqyStreamMode::smClosed)
            Close();
        FSuccess = false;
        FReadError = QString::fromUtf8(error.what());
    }
}

void TFilStream::Save(bool confirm, const QString &prompt)
{
    // Without a root list (the file could not be read) there is nothing to write, and
    // the file must stay as it is.
    if (!FData)
        return;
    // With confirm set and no OnConfirm handler, nothing is written.
    if (confirm && !(OnConfirm && OnConfirm(prompt)))
        return;
    // WriteObject marks the stream as failed when it raises. Close then discards the atomic file
    // instead of committing it, and the error is passed on.
    OpenWrite();
    try {
        WriteObject(FData.get());
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

// TProtokollBase -----------------------------------------------------------------------

TProtokollBase::TProtokollBase(const QString &fileName) : TFilStream(fileName, 1)
{
    // This is where a file that TFilStream could not read becomes a hard error.
    if (!Success() || !Data())
        throw Exception(QStringLiteral("The file \"%1\" cannot be read as a v1.x protocol: %2")
                            .arg(fileName, ReadError()));
    // Only a variant object may stand under the version key; a file without that key keeps version
    // 0.
    if (Data()->HasKey(VersionKey)) {
        if (!dynamic_cast<TStreamVariantObj *>(Data()->Find(VersionKey)))
            throw EInvalidCast(InvalidCastText());
        FVersion = Data()->GetValue(VersionKey).ToInt();
    }
    // A root list with entries is taken as an existing protocol. An empty root list, such as a new
    // file's, gets a session named "Opptak 1" with its first scoring.
    if (Data()->Count() > 0) {
        Locate();
        if (FVersion != CurrentVersion)
            Upgrade(FVersion);
    } else {
        NewSession(QStringLiteral("Opptak 1"));
    }
    // The current version is set in memory in every case; it reaches the file only when the file
    // is saved.
    Data()->SetValue(VersionKey, Variant(CurrentVersion));
}

// The session list is created on first use. The new session goes at the end of the list, and
// FSession points at it, unlike Locate, which takes the first one.
void TProtokollBase::NewSession(const QString &name)
{
    if (!Data()->HasKey(SessionListKey))
        Data()->Add(std::make_unique<TStreamListeObj>(SessionListKey));
    FSessionList = &ListUnder(*Data(), SessionListKey);
    auto session = std::make_unique<TStreamListeObj>(name);
    auto scorings = std::make_unique<TStreamListeObj>(ScoringListKey);
    // FScoringList must be set before NewScoring, which adds the first scoring to it.
    FScoringList = scorings.get();
    session->Add(std::move(scorings));
    FSession = session.get();
    FSessionList->Add(std::move(session));
    NewScoring(QStringLiteral("Skåring 1"));
}

void TProtokollBase::NewScoring(const QString &name)
{
    auto scoring = std::make_unique<TStreamListeObj>(name);
    FScoring = scoring.get();
    FScoringList->Add(std::move(scoring));
}

// Each step raises when its level is missing or is not a list, so a damaged structure fails in the
// constructor and not later in a getter.
void TProtokollBase::Locate()
{
    FSessionList = &ListUnder(*Data(), SessionListKey);
    FSession = &FirstList(*FSessionList);
    FScoringList = &ListUnder(*FSession, ScoringListKey);
    FScoring = &FirstList(*FScoringList);
}

void TProtokollBase::Upgrade(int version)
{
    // Only version 0 has a structural change; files of any other version are left alone.
    if (version != 0)
        return;
    for (int card = 1; card <= static_cast<int>(CardNumerals.size()); ++card) {
        // A grid without cells stays as it is: its counts are not to be trusted.
        const TStreamGridObj *grid = Grid(FSession, QStringLiteral("Svar"), card);
        // The upgraded grid takes the old one's name, and SetObject puts it into the session.
        if (grid && !grid->Cells.isEmpty())
            FSession->SetObject(WithRotationColumn(*grid));
    }
    // The version is set before Save so that the file written back already carries version 1.
    Data()->SetValue(VersionKey, Variant(CurrentVersion));
    // A file that cannot be written (read-only file or folder, full disk) is still
    // read: the upgrade then lives in memory only, the file stays as it was and
    // RewriteError says why.
    try {
        // No confirmation is asked. The folder-sync error is caught first, so it goes to
        // RewriteFolderNotSynced, and any other Exception goes to RewriteError.
        Save(false, QStringLiteral("Lagre data til fil?"));
    } catch (const EFolderNotSynced &error) {
        FRewriteFolderNotSynced = error.Reason();
    } catch (const Exception &error) {
        FRewriteError = error.Message();
    }
}

// Values -------------------------------------------------------------------------------

QString TProtokollBase::ResponseCell(int card, int column, int n) const
{
    // Row n counts from 1, and the grid's rows from 0. A card without a response grid gives the
    // empty text.
    const TStreamGridObj *grid = Grid(FSession, QStringLiteral("Svar"), card);
    return grid ? grid->GetCell(column, n - 1) : QString();
}

QString TProtokollBase::VersagenCell(int card, int column) const
{
    const TStreamGridObj *grid = Grid(FSession, QStringLiteral("Versagen"), card);
    return grid ? grid->GetCell(column, 0) : QString();
}

// Person -------------------------------------------------------------------------------

QString TProtokollBase::GetJournalNo() const { return StringOf(Data(), QStringLiteral("JrnNrEdit")); }
QString TProtokollBase::GetRecode() const { return StringOf(Data(), QStringLiteral("RekodeEdit")); }

// A missing key gives the empty text too, so a missing age also returns 0.
int TProtokollBase::GetAge() const
{
    const QString text = StringOf(Data(), QStringLiteral("AlderEdit"));
    // A blank age was not given.
    return IsBlank(text) ? 0 : StrToInt(text);
}

int TProtokollBase::GetGender() const { return IntegerOf(Data(), QStringLiteral("KjonnRadioGroup")); }
QString TProtokollBase::GetNotes() const { return LineOf(Data(), QStringLiteral("NotaterMemo")); }
QString TProtokollBase::GetPersonName() const { return StringOf(Data(), QStringLiteral("NavnEdit")); }

// Digits 1–2 are the day, digits 3–4 the month and digits 5–8 the year. A blank field returns the
// zero date.
TDateTime TProtokollBase::GetBirthDate() const
{
    // Eight digits: day, month, year. A blank date was not given.
    const QString text = StringOf(Data(), QStringLiteral("FodtMaskEdit"));
    if (IsBlank(text))
        return 0;
    return EncodeDate(StrToInt(text.mid(4, 4)), StrToInt(text.mid(2, 2)), StrToInt(text.mid(0, 2)));
}

int TProtokollBase::GetCivilStatus() const { return IntegerOf(Data(), QStringLiteral("SivilstandRadioGroup")); }
QString TProtokollBase::GetProblem() const { return LineOf(Data(), QStringLiteral("ProblemstillingMemo")); }
int TProtokollBase::GetEducationLevel() const { return IntegerOf(Data(), QStringLiteral("UtdanningRadioGroup")); }
QString TProtokollBase::GetEducationText() const { return LineOf(Data(), QStringLiteral("UtdanningMemo")); }
int TProtokollBase::GetOccupationType() const { return IntegerOf(Data(), QStringLiteral("YrkeRadioGroup")); }
QString TProtokollBase::GetOccupationText() const { return LineOf(Data(), QStringLiteral("YrkeMemo")); }
int TProtokollBase::GetDiagnosisSystem() const { return IntegerOf(Data(), QStringLiteral("DiagnoseRadioGroup")); }
QString TProtokollBase::GetDiagnosisCode() const { return LineOf(Data(), QStringLiteral("DiagnoseMemo")); }

// Session ------------------------------------------------------------------------------

QString TProtokollBase::GetAdministrator() const { return StringOf(FSession, QStringLiteral("AdministratorEdit")); }

// Drops the fractional part of the stored value and keeps only the whole days, that is, the date
// without its time.
TDateTime TProtokollBase::GetSessionDate() const
{
    return std::trunc(FSession->GetValue(QStringLiteral("DatoPicker")).ToDateTime());
}

QString TProtokollBase::GetPlace() const { return StringOf(FSession, QStringLiteral("StedEdit")); }

// The reverse of GetSessionDate: only the fractional part of the "TidPicker" value is kept as the
// duration.
TDateTime TProtokollBase::GetDuration() const
{
    const TDateTime value = FSession->GetValue(QStringLiteral("TidPicker")).ToDateTime();
    return value - std::trunc(value);
}

QString TProtokollBase::GetImpressions() const { return LineOf(FSession, QStringLiteral("InntrykkMemo")); }
int TProtokollBase::GetInstruction() const { return IntegerOf(FSession, InstructionKey); }
bool TProtokollBase::HasInstruction() const { return FSession->HasKey(InstructionKey); }

bool TProtokollBase::HasPostRorschach() const
{
    return FSession->GetValue(QStringLiteral("PRCheckBox")).ToBool();
}

int TProtokollBase::GetPRCards(int question) const
{
    int cards = 0;
    for (int card = 1; card <= static_cast<int>(CardNumerals.size()); ++card) {
        const QString key = QStringLiteral("PR%1%2CheckBox").arg(question).arg(CardNumeral(card));
        if (FSession->GetValue(key).ToBool())
            cards |= 1 << (card - 1);
    }
    return cards;
}

QString TProtokollBase::GetPRText(int question) const
{
    return LineOf(FSession, QStringLiteral("PR%1Memo").arg(question));
}

int TProtokollBase::GetReactionTime(int card) const
{
    // v1.x counted the categories from 0; a missing value is "not registered", and so is the
    // largest integer, which has no successor.
    const QString key = QStringLiteral("RT") + CardNumeral(card);
    if (!FSession->HasKey(key))
        return 0;
    // Example: a stored 0 returns 1.
    const int stored = FSession->GetValue(key).ToInt();
    return stored < std::numeric_limits<int>::max() ? stored + 1 : 0;
}

int TProtokollBase::GetResponseCount(int card) const
{
    const TStreamGridObj *grid = Grid(FSession, QStringLiteral("Svar"), card);
    return grid ? grid->RowCount : 0;
}

QString TProtokollBase::GetResponseText(int card, int n) const { return ResponseCell(card, TextColumn, n); }
QString TProtokollBase::GetInquiryText(int card, int n) const { return ResponseCell(card, InquiryColumn, n); }

// A row beyond the response grid gives 0, as does any mark other than '<' (1), '>' (2) or 'V' (3).
int TProtokollBase::GetRotation(int card, int n) const
{
    const TStreamGridObj *responses = Grid(FSession, QStringLiteral("Svar"), card);
    if (!responses || responses->RowCount < n)
        return 0;
    QString mark = responses->GetCell(RotationColumn, n - 1);
    // A scoring grid kept in the session's own list takes precedence, for rows that
    // the scoring's grid has as well.
    const TStreamGridObj *sessionScores = Grid(FSession, QStringLiteral("Skore"), card);
    // The session's "Skore" grid wins only when it has row n and the scoring's own grid has at
    // least n rows as well.
    if (sessionScores && sessionScores->RowCount >= n && GetScoreCount(card) >= n)
        mark = sessionScores->GetCell(RotationColumn, n - 1);
    if (mark == u'<')
        return 1;
    if (mark == u'>')
        return 2;
    if (mark == u'V')
        return 3;
    return 0;
}

bool TProtokollBase::HasVersagen(int card) const
{
    return Grid(FSession, QStringLiteral("Versagen"), card) != nullptr;
}

QString TProtokollBase::GetVersagenText(int card) const { return VersagenCell(card, TextColumn); }
QString TProtokollBase::GetVersagenInquiry(int card) const { return VersagenCell(card, InquiryColumn); }

// True only when the session has no response grid and the scoring has no "Skore" grid for the
// card. A grid that exists with no rows still counts as responses.
bool TProtokollBase::HasNoResponses(int card) const
{
    return !Grid(FSession, QStringLiteral("Svar"), card) && !Grid(FScoring, QStringLiteral("Skore"), card);
}

// Scoring ------------------------------------------------------------------------------

QString TProtokollBase::GetScoredBy() const { return StringOf(FScoring, QStringLiteral("SkoretAvEdit")); }
QString TProtokollBase::GetScoringNotes() const { return LineOf(FScoring, QStringLiteral("SkoringNotaterMemo")); }

int TProtokollBase::GetScoreCount(int card) const
{
    const TStreamGridObj *grid = Grid(FScoring, QStringLiteral("Skore"), card);
    return grid ? grid->RowCount : 0;
}

// Every category cell is followed by CR LF, so a row always gives seven lines even when some
// categories are empty. A missing grid gives the empty text.
QString TProtokollBase::GetScoringText(int card, int n) const
{
    const TStreamGridObj *grid = Grid(FScoring, QStringLiteral("Skore"), card);
    if (!grid)
        return QString();
    QString text;
    for (int column = FirstCategoryColumn; column <= LastCategoryColumn; ++column)
        text += grid->GetCell(column, n - 1) + QStringLiteral("\r\n");
    return text;
}
