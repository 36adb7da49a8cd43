/*
 * Decides whether the main window may open a file, and builds the file that the window then holds.
 * ProbeRefusal judges the file's probe alone. CheckProtocolFileContent adds the read-only
 * question, inspects the content and asks for a session when no session holds a Rorschach
 * protocol. BuildProtocolFile loads or creates the file, updates its version description and signs
 * it. It then adds a protocol to the session the check chose and makes a session holding a
 * Rorschach protocol current. The check's session index is the sessionForProtocol of the build.
 */
#include "workbench/mainwindow/files/ProtocolFileCheck.h"

#include "core/rodefs/RoDefs.h"
#include "core/support/CustomTranslatorUnit.h"
#include "core/support/Translate.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Format.h"
#include "platform/translator/TranslatedStrings.h"

namespace {

const QString ProgramSignature = QStringLiteral("ZER-Program");
const QString FormatKey = QStringLiteral("ZERFormat");

// The description of the main program's files in each language of the family table:
// a file keeps the description of the language in which it was made.
bool IsProtocolFileDescription(const QString &description)
{
    // The table is read once, on first use, from the family translation table and kept for the
    // rest of the run.
    static const TTranslatedStrings family =
        TTranslatedStrings::FromFile(CoreTranslationTable(QStringLiteral("LumeroTranslator")));
    for (int language = 0; language < family.Languages().size(); ++language) {
        QString text;
        // A description matches when it equals the format text in any language of the table, not
        // only the current one.
        if (family.FindString(FormatKey, language, text) && text == description)
            return true;
    }
    return false;
}

bool IsNewerProtocolFile(const TFileVersion &version)
{
    // A file counts as newer only when all three hold; for example, a major-3 file without this
    // program's signature is not refused here.
    return version.Major() > 2 && IsProtocolFileDescription(version.Description())
        && version.HasSignature(ProgramSignature);
}

QString CurrentFormatDescription()
{
    return ZERProgramDefsTranslate(FormatKey);
}

bool HoldsRorschachProtocol(TSession *session)
{
    // An empty protocol used only as the class to search for; id receives the match and is then
    // discarded.
    static const TRoProtocol rorschachClass;
    qint32 id = 0;
    return session->FindProtocolByClass(rorschachClass, id);
}

bool AnySessionHoldsRorschachProtocol(const TPerson &person)
{
    for (int i = 0; i < person.SessionCount(); ++i)
        if (HoldsRorschachProtocol(person.GetSession(i)))
            return true;
    return false;
}

void AddRorschachProtocol(TSession *session)
{
    auto *protocol = new TRoProtocol();
    // The name is the translated word followed by the protocol count plus one; for example, with
    // two protocols already in the session the new one gets the word followed by 3.
    protocol->SetValue(Format(QStringLiteral("%s%d"),
                              {Translate(TTextLevel::Family, QStringLiteral("Protocol")), session->ProtocolCount() + 1}));
    session->AddProtocol(protocol);
}

// Files of the first releases carry the Norwegian description without the program's
// signature; they become files of the current format.
void UpgradeFileVersion(TZERProgramFile &file)
{
    TFileVersion *version = file.FileVersion();
    // The replacement version is 2.0, composite, with the current description.
    if (version->Description() == QStringLiteral("ZER-Program-filformat") && !version->HasSignature(ProgramSignature))
        file.SetFileVersion(std::make_unique<TFileVersion>(QStringLiteral("2.0"), fdtComposite, CurrentFormatDescription()));
    // The version is read again because SetFileVersion may have replaced the object that the old
    // pointer named.
    version = file.FileVersion();
    // Versions 2.0 and 2.1, whether just replaced or not, take the description in the current
    // language.
    if (version->IsEqualStr(QStringLiteral("2.0")) || version->IsEqualStr(QStringLiteral("2.1")))
        version->SetDescription(CurrentFormatDescription());
}

void SelectFirstSessionWithRorschachProtocol(TZERProgramFile &file)
{
    TPerson *person = file.Person();
    // Nothing changes when the current session already holds a Rorschach protocol.
    if (HoldsRorschachProtocol(person->CurrentSession()))
        return;
    for (int i = 0; i < person->SessionCount(); ++i) {
        TSession *session = person->GetSession(i);
        if (!HoldsRorschachProtocol(session))
            continue;
        person->GotoSubItem(i);
        // The current scoring follows the session, so that scorings and responses
        // shown together belong together.
        if (const TScoring *scoring = file.GetDefaultScoring(ZERSystemId, session))
            file.SelectScoring(ZERSystemId, scoring->Id());
        else
            file.NewScoring(session);
        // Only the first matching session is chosen. When none matches, the file is left as it
        // was, and the CurrentProtocol call in BuildProtocolFile raises.
        return;
    }
}

} // namespace

std::optional<TFileRefusal> ProbeRefusal(const QString &fileName)
{
    // The order of the checks decides which refusal wins when several apply; for example, a
    // missing file is reported with 2004 before any format check.
    const TFileProber prober(fileName);
    if (prober.IsMissing())
        return TFileRefusal{QStringLiteral("FileNotFound"), 2004};
    // A refusal text from the probe is shown as it is, with no message key.
    if (!prober.Refusal().isEmpty())
        return TFileRefusal{QString(), 2005, prober.Refusal()};
    if (prober.IsUnknownFormat())
        return TFileRefusal{QStringLiteral("UnknownFileFormat"), 2005};
    if (prober.IsSystemFile())
        return TFileRefusal{QStringLiteral("SystemFile"), 2005};
    if (prober.IsV1File())
        return TFileRefusal{QStringLiteral("CannotConvertv1"), 2006};
    if (IsNewerProtocolFile(*prober.FileVersion()))
        return TFileRefusal{QStringLiteral("CannotReadNewer"), 2006};
    if (prober.IsGenericFile())
        return TFileRefusal{QStringLiteral("CannotReadLGF"), 2006};
    return std::nullopt;
}

TFileCheckResult CheckProtocolFileContent(const QString &fileName, TFileCheckQuestions &questions)
{
    if (const auto refusal = ProbeRefusal(fileName)) {
        questions.ShowRefusal(fileName, *refusal);
        return {};
    }
    // A second probe reads the read-only state. When the user declines to open a read-only file,
    // the check ends without accepting it.
    if (TFileProber(fileName).IsReadOnly() && !questions.ConfirmReadOnly(fileName))
        return {};
    // The file is opened as a Rorschach protocol file only for inspection, and it is released when
    // the check returns.
    const auto inspected = TGenericFile::OpenFile<TRoProtocolFile>(fileName, true);
    if (AnySessionHoldsRorschachProtocol(*inspected->Person()))
        return {true, -1};
    int index = 0;
    // Starting at 0 preselects the first session; an index outside the person's sessions is
    // treated like a cancel.
    if (!questions.SelectSession(inspected->Person()->GetSessionNames(), index)
        || index < 0 || index >= inspected->Person()->SessionCount())
        return {};
    return {true, index};
}

std::unique_ptr<TZERProgramFile> BuildProtocolFile(const QString &fileName, const QString &defaultFileName,
                                                   const QString &programVersion, int sessionForProtocol, bool open)
{
    auto file = TGenericFile::OpenFile<TZERProgramFile>(fileName, open);
    // The names are compared as strings, so the default-values file is recognized only by exactly
    // the same path.
    if (fileName == defaultFileName)
        file->FileVersion()->SetDataType(fdtSystemFile);
    UpgradeFileVersion(*file);
    file->SetProgramVersion(programVersion);
    file->SetSignature(ProgramSignature);
    // An index out of range, including the default -1, adds nothing.
    const bool addProtocol = sessionForProtocol >= 0 && sessionForProtocol < file->Person()->SessionCount();
    if (addProtocol)
        AddRorschachProtocol(file->Person()->GetSession(sessionForProtocol));
    SelectFirstSessionWithRorschachProtocol(*file);
    // A file that the window cannot show raises here, before the window gives up the
    // file it holds.
    file->CurrentProtocol();
    // The file is marked modified only when a protocol was added, so opening a file alone does not
    // mark it changed.
    file->SetModified(addProtocol);
    return file;
}
