/*
 * Keeps the main program's settings as named string values in a per-user store, with typed getters
 * and setters that convert through ReadBool, ReadInt, WriteBool and IntToStr. WriteDefaults is the
 * start-time step: it fills in the defaults the store lacks, rewrites the program folder and the
 * settings version, and reloads the cache. When the store is damaged or cannot be written, it
 * instead builds a value list with HoldDefaults or HoldUnwritten, both of which finish in
 * HoldWithThisStart. One process-wide instance lives in a function-local static, set by
 * SetZERRegistry and read by ZERRegistry.
 */
#include "kit/settings/ZERRegistry.h"

#include "core/support/DirUtils.h"
#include "core/support/ErrorRaising.h"
#include "core/support/StringCollection.h"
#include "platform/rtl/Numbers.h"

namespace {

const QString AutoSave = QStringLiteral("AutoSave");
const QString Company = QStringLiteral("Company");
const QString FirstRun = QStringLiteral("FirstRun");
const QString ForceScoringView = QStringLiteral("ForceScoringView");
const QString InstallDir = QStringLiteral("InstallDir");
const QString Language = QStringLiteral("Language");
const QString LimitCalc = QStringLiteral("LimitCalc");
const QString LimitCalcTo = QStringLiteral("LimitCalcTo");
const QString PageBreak = QStringLiteral("PageBreak");
const QString ScoringView = QStringLiteral("ScoringView");
const QString UserName = QStringLiteral("UserName");
const QString Version = QStringLiteral("Version");

// ReadBool accepts both this upper-case spelling and the mixed-case "True", so defaults and values
// the program wrote read back alike.
const QString DefaultTrue = QStringLiteral("TRUE");
const QString DefaultFalse = QStringLiteral("FALSE");
// Written into "Version" by every WriteDefaults and added to every held list, whatever the store
// held before.
const QString SettingsVersion = QStringLiteral("2.2");
const QString DefaultLanguage = QStringLiteral("English (US)");

} // namespace

TZERRegistry::TZERRegistry()
    : TRegisterBase(QStringLiteral("Lumero\\ZER-Program\\2"), true, QStringLiteral("\\Software\\Morvik\\"),
                    TRootKey::HKEY_CURRENT_USER)
{
}

bool TZERRegistry::ReadBool(const QString &name) const
{
    const QString text = GetValue(name);
    // The comparison is exact and case-sensitive: "TRUE" and "True" give true, while "true", "1",
    // "" or a missing value give false.
    return text == QLatin1String("TRUE") || text == QLatin1String("True");
}

int TZERRegistry::ReadInt(const QString &name) const
{
    return TStringCollection::ExtractInt(GetValue(name));
}

void TZERRegistry::WriteBool(const QString &name, bool value)
{
    SetValue(name, TStringCollection::BoolToStr(value));
}

bool TZERRegistry::GetLimitCalc() const { return ReadBool(LimitCalc); }
int TZERRegistry::GetLimitCalcTo() const { return ReadInt(LimitCalcTo); }
bool TZERRegistry::GetPageBreak() const { return ReadBool(PageBreak); }
void TZERRegistry::SetLimitCalc(bool value) { WriteBool(LimitCalc, value); }
// Integers are stored as decimal text, so SetLimitCalcTo(5) stores "5", the same text as the
// default below.
void TZERRegistry::SetLimitCalcTo(int value) { SetValue(LimitCalcTo, IntToStr(value)); }
void TZERRegistry::SetPageBreak(bool value) { WriteBool(PageBreak, value); }
bool TZERRegistry::GetForceScoringView() const { return ReadBool(ForceScoringView); }
QString TZERRegistry::GetLanguage() const { return GetValue(Language); }
int TZERRegistry::GetScoringView() const { return ReadInt(ScoringView); }
void TZERRegistry::SetForceScoringView(bool value) { WriteBool(ForceScoringView, value); }
void TZERRegistry::SetLanguage(const QString &value) { SetValue(Language, value); }
void TZERRegistry::SetScoringView(int value) { SetValue(ScoringView, IntToStr(value)); }
bool TZERRegistry::GetFirstRun() const { return ReadBool(FirstRun); }
void TZERRegistry::SetFirstRun(bool value) { WriteBool(FirstRun, value); }
QString TZERRegistry::GetCompany() const { return GetValue(Company); }
QString TZERRegistry::GetInstallDir() const { return GetValue(InstallDir); }
QString TZERRegistry::GetUserName() const { return GetValue(UserName); }
QString TZERRegistry::GetVersion() const { return GetValue(Version); }
void TZERRegistry::SetCompany(const QString &value) { SetValue(Company, value); }
void TZERRegistry::SetInstallDir(const QString &value) { SetValue(InstallDir, value); }
void TZERRegistry::SetUserName(const QString &value) { SetValue(UserName, value); }
void TZERRegistry::SetVersion(const QString &value) { SetValue(Version, value); }
bool TZERRegistry::GetAutoSave() const { return ReadBool(AutoSave); }
void TZERRegistry::SetAutoSave(bool value) { WriteBool(AutoSave, value); }

// The default of every value that a store lacks; "InstallDir" and "Version" are
// always written.
QList<QPair<QString, QString>> TZERRegistry::DefaultValues()
{
    // FirstRun defaults to TRUE, so a store made fresh by WriteDefaults reports a first run. The
    // numeric defaults are text that ReadInt reads back as 5 and 1, and Company and UserName start
    // empty.
    return {{AutoSave, DefaultFalse},   {Company, QString()},      {FirstRun, DefaultTrue},
            {ForceScoringView, DefaultFalse}, {Language, DefaultLanguage}, {LimitCalc, DefaultFalse},
            {LimitCalcTo, QStringLiteral("5")}, {PageBreak, DefaultFalse}, {ScoringView, QStringLiteral("1")},
            {UserName, QString()}};
}

void TZERRegistry::WriteDefaults(const QString &errorText)
{
    // Checked before Open so that nothing is written into a damaged store; the defaults are held
    // in memory and the function returns without raising.
    if (StoreIsDamaged()) {
        HoldDefaults();
        return;
    }
    try {
        if (!Open())
            RaiseError(errorText);
        // Only names the key lacks are written, so a value the user already set is never replaced
        // by its default.
        for (const auto &[name, value] : DefaultValues())
            if (!HasValue(name))
                WriteString(name, value);
        // Unlike the defaults, these two are written even when present, so the store always names
        // this start's folder and version.
        WriteString(InstallDir, TDirUtils::GetProgramPath());
        WriteString(Version, SettingsVersion);
        // Reloaded after the writes and before Close, so the cache holds both the old values and
        // the defaults just added.
        LoadValues();
        Close();
    } catch (const ERegistryWriteError &error) {
        // A write failure is not turned into errorText: the key is closed, the values are held in
        // memory and the reason is kept, so the start goes on.
        Close();
        HoldUnwritten(error);
    } catch (const Exception &) {
        // Any other failure closes the key first, then replaces the error with errorText.
        Close();
        RaiseError(errorText);
    }
}

// The values read, with the defaults of those the store lacks and this start's folder
// and version, in memory until the store can be written.
void TZERRegistry::HoldUnwritten(const ERegistryWriteError &error)
{
    // Only names that HasValue reports absent get their default, so each value that was read keeps
    // the text it had.
    QList<QPair<QString, QString>> values = CachedValues();
    for (const auto &[name, value] : DefaultValues())
        if (!HasValue(name))
            values.append({name, value});
    HoldWithThisStart(values);
    // Only set here, so both stay "" and 0 after a WriteDefaults that wrote the store.
    FUnwrittenReason = error.Reason();
    FUnwrittenError = error.Error();
}

// A store that cannot be read is left as it is: the program goes on with the
// defaults in memory, in English (US), without asking for a language as a first run
// would.
void TZERRegistry::HoldDefaults()
{
    QList<QPair<QString, QString>> values = DefaultValues();
    // FirstRun is changed only in this copy; DefaultValues still gives TRUE to WriteDefaults for a
    // store that can be written.
    for (auto &[name, value] : values)
        if (name == FirstRun)
            value = DefaultFalse;
    HoldWithThisStart(values);
}

// The values, with this start's program folder and version, in memory only.
void TZERRegistry::HoldWithThisStart(QList<QPair<QString, QString>> values)
{
    values.append({InstallDir, TDirUtils::GetProgramPath()});
    values.append({Version, SettingsVersion});
    HoldInMemory(values);
}

namespace {

std::unique_ptr<TZERRegistry> &SharedRegistry()
{
    // Made empty on the first call, so ZERRegistry returns null until SetZERRegistry runs; a later
    // SetZERRegistry destroys the previous instance, and any pointer taken from it earlier is left
    // dangling.
    static std::unique_ptr<TZERRegistry> registry;
    return registry;
}

} // namespace

TZERRegistry *ZERRegistry()
{
    return SharedRegistry().get();
}

void SetZERRegistry(std::unique_ptr<TZERRegistry> registry)
{
    SharedRegistry() = std::move(registry);
}
