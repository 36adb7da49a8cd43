#pragma once

#include <QString>

// The named data values stored in the main program's files: every writer and reader of
// a person, session, protocol, scoring, scoring system, card, response or
// post-Rorschach response uses these keys. Each value obeys the default rule of the
// data lists: a value equal to its default (empty text, 0, false unless given below)
// is not stored, and an absent key reads as the default.
//
// Type in brackets: text, integer (32-bit), byte (8-bit), real, date, Boolean.
namespace DataKey {

// --- keys of more than one owner ----------------------------------------------------
// [text] person: the name taken over from a v1.x file; session: its name (by default
// the text of "Session" and a number); protocol: read for its caption, never written.
inline const QString Name = QStringLiteral("Name");
// [text] note on the person; the session's general impression; the scoring's note.
inline const QString Note = QStringLiteral("Note");
// [text] session: date of the administration; scoring: date of the scoring. Written in
// the short date format of the language active when written (WriteDateStr).
inline const QString DateStr = QStringLiteral("DateStr");

// --- person -------------------------------------------------------------------------
inline const QString RefNo = QStringLiteral("RefNo");       // [text] reference number
inline const QString Recoded = QStringLiteral("Recoded");   // [text] recoding of the person
inline const QString Age = QStringLiteral("Age");           // [integer] years; absent when unknown
inline const QString Gender = QStringLiteral("Gender");     // [integer] TGender
inline const QString HideData = QStringLiteral("HideData"); // [Boolean] identifying data hidden
// Further identifying data of a v1.x file, written by the converter only.
inline const QString BirthDate = QStringLiteral("BirthDate");           // [date]
inline const QString CivilStatus = QStringLiteral("CivilStatus");       // [integer]
inline const QString Referral = QStringLiteral("Referral");             // [text]
inline const QString EducationLevel = QStringLiteral("EducationLevel"); // [integer]
inline const QString EducationText = QStringLiteral("EducationText");   // [text]
inline const QString OccupationType = QStringLiteral("OccupationType"); // [integer]
inline const QString OccupationText = QStringLiteral("OccupationText"); // [text]
inline const QString ImportedFrom = QStringLiteral("ImportedFrom");     // [text] the v1.x file

// --- session ------------------------------------------------------------------------
inline const QString Instruction = QStringLiteral("Instruction");         // [integer] TInstruction
inline const QString Administrator = QStringLiteral("Administrator");     // [text]
inline const QString Place = QStringLiteral("Place");                     // [text]
inline const QString DiagnosisSystem = QStringLiteral("DiagnosisSystem"); // [integer] TDiagnosisSystemBit set
inline const QString DiagnosisCode = QStringLiteral("DiagnosisCode");     // [text] codes and note

// --- protocol -----------------------------------------------------------------------
// [real] duration of the administration as a fraction of a day.
inline const QString Duration = QStringLiteral("Duration");
// The entry whose sub-items are the post-Rorschach responses; its value is
// PostRorschachListText.
inline const QString PostRorschach = QStringLiteral("PostRorschach");
inline const QString PostRorschachListText = QStringLiteral("Post-Rorschach response list");

// --- card, response, post-Rorschach response ----------------------------------------
inline const QString ReactionTimeCat = QStringLiteral("ReactionTimeCat"); // [byte] TReactionTimeType
inline const QString ResponseType = QStringLiteral("ResponseType");       // [byte] TResponseType
inline const QString Rotation = QStringLiteral("Rotation");               // [byte] TRotationType
inline const QString FreeText = QStringLiteral("FreeText");               // [text] the response as given
inline const QString InquiryText = QStringLiteral("InquiryText");         // [text]
inline const QString PostRoQuestion = QStringLiteral("PostRoQuestion");   // [text] the question
inline const QString PostRoText = QStringLiteral("PostRoText");           // [text] the answer

// --- scoring and scoring system -----------------------------------------------------
inline const QString ScoringType = QStringLiteral("ScoringType"); // [integer] 0..6, see ScoringTypeName
inline const QString ScoredBy = QStringLiteral("ScoredBy");       // [text]
inline const QString FullName = QStringLiteral("FullName");       // [text] the system's full name

} // namespace DataKey

// "Gender" of the person.
enum TGender : int { genNotRegistered, genWoman, genMan, genTransOrBigender };

// "Instruction" of a session; long is the default and is never stored.
enum TInstruction : int { instShort, instLong, instOther, instUnknown };
inline constexpr int DefaultInstruction = instLong;

// Bits of "DiagnosisSystem" of a session (bit n has the value 2^n).
enum TDiagnosisSystemBit : int {
    dsInformal,
    dsICD9,
    dsICD10,
    dsICD11,
    dsDSM3R,
    dsDSM4,
    dsDSM5,
    dsOther,
};
