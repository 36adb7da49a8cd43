#include "core/zerdefs/ZERProgramDefs.h"

#include "core/support/LanguageUnit.h"

#include "core/zerdefs/ZERv1xDefs.h"
#include "core/zerdefs/ZERv20Defs.h"

#include "core/globaldefs/GlobalDefs.h"
#include "core/support/CoreRevision.h"
#include "core/support/Translate.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"

QString ZERProgramDefsTranslate(const QString &key)
{
    return Translate(TTextLevel::Family, key);
}

// --- TZERProgramFile ----------------------------------------------------------------

std::unique_ptr<TFileVersion> TZERProgramFile::CreateFileVersion()
{
    return std::make_unique<TFileVersion>(QStringLiteral("2.0"), fdtComposite,
                                          ZERProgramDefsTranslate(QStringLiteral("ZERFormat")));
}

void TZERProgramFile::InitContent()
{
    TZERProtocolFile::InitContent();
    OnNoScorings = [this](TCustomItemList *) { NewScoring(CurrentSession()); };
    if (IsCompanionRevision()) {
        CheckDefaultScoring(ZERSystemId);
        return;
    }
    OnSignFile = [this](TCustomItemList *) { SignFile(); };
    TSession *session = CurrentSession();
    if (const TScoring *scoring = GetDefaultScoring(ZERSystemId, session))
        SelectScoring(ZERSystemId, scoring->Id());
    else
        NewScoring(session);
}

void TZERProgramFile::SignFile()
{
    // A file whose owner set no signature key carries none.
    if (!FSignature.isEmpty())
        SetSignature(FSignature, FProgramVersion);
}

// SaveAs goes through Save, so the companion programs sign there as well.
void TZERProgramFile::Save()
{
    if (IsCompanionRevision())
        SignFile();
    TZERProtocolFile::Save();
}

TSession *TZERProgramFile::NewSession(const QString &name)
{
    TSession *session = TZERProtocolFile::NewSession(name);
    NewScoring(session);
    return session;
}

TScoring *TZERProgramFile::NewScoring(TSession *session)
{
    const QString name = Format(QStringLiteral("%s%d"), {ZERProgramDefsTranslate(QStringLiteral("Scoring")),
                                                         ZERSystem()->ScoringCount() + 1});
    return AddScoring(ZERSystemId, session, new TScoring(name, new TVersion(2, 0), true));
}

QList<TScoring *> TZERProgramFile::ScoringsOfSession(const TSession *session) const
{
    QList<TScoring *> scorings;
    const TScoringSystem *system = ZERSystem();
    for (int i = 0; i < system->ScoringCount(); ++i)
        if (TScoring *scoring = system->GetScoringAt(i); scoring->InSessionId() == session->Id())
            scorings << scoring;
    return scorings;
}

// The neighbour is looked for among the session's own scorings, so the current scoring
// never belongs to another session than the current one; the deletion itself gives
// the session a new default when the default went.
void TZERProgramFile::DeleteCurrentScoring()
{
    TSession *session = CurrentSession();
    const int position = ScoringsOfSession(session).indexOf(CurrentScoring());
    TZERProtocolFile::DeleteCurrentScoring();
    const QList<TScoring *> left = ScoringsOfSession(session);
    if (left.isEmpty())
        NewScoring(session);
    else
        SelectScoring(ZERSystemId, left.at(qBound(0, position, int(left.size()) - 1))->Id());
}

// --- dates --------------------------------------------------------------------------

void WriteDateStr(TDataItemList *item, TDateTime date)
{
    item->SetData(DataKey::DateStr, date == 0 ? QString() : DateToStr(date));
}

bool ReadDateStr(const TDataItemList *item, TDateTime &date)
{
    if (!item->HasData(DataKey::DateStr))
        return false;
    const QString text = item->GetData(DataKey::DateStr).ToString();
    if (TryStrToDate(text, date))
        return true;
    // A date written while another language was active: read it with the short date
    // format of the first language that can, so a protocol stays readable after the
    // user switches language. The text itself is kept as it was written.
    for (int language = ltEnglishUS; language < LanguageTypeCount; ++language)
        if (TryStrToDate(text, date, LanguageFormats(static_cast<TLanguageType>(language))))
            return true;
    date = StrToDate(text); // raises the conversion error that names the text
    return true;
}

void RegisterZERClasses()
{
    RegisterClass<TZERProtocolFile>();
    RegisterClass<TZERv1xScoringItem>();
    RegisterClass<TZERv20ScoringItem>();
    RegisterClass<TZERProgramFile>();
}

void RegisterStoredClasses()
{
    RegisterItemListClasses();
    RegisterLGFClasses();
    RegisterRoDefsClasses();
    RegisterZERClasses();
}
