/*
 * Maps each named input control of the recording pages to the data item it edits: the owner
 * (person, current session, protocol or scoring), the key and the kind. ReadField turns the stored
 * value into a TFieldValue whose Checked flag tells whether a value is set. WriteField stores the
 * value back and writes 0 for an unchecked age, duration or date. FindDataField looks a control up
 * by name. FieldOwner resolves the owner in the given file on every call, so the fields follow the
 * file's current session, protocol and scoring.
 */
#include "workbench/recording/RecordingFields.h"

#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERProgramDefs.h"

#include <algorithm>

const QList<TDataField> &DataFields()
{
    using enum TFieldOwner;
    using enum TFieldKind;
    // The table is built once, on first use; FindDataField returns pointers into it, which stay
    // valid for the rest of the run.
    static const QList<TDataField> fields{
        {QStringLiteral("RefNoEdit"), Person, DataKey::RefNo, Text},
        {QStringLiteral("RecodedEdit"), Person, DataKey::Recoded, Text},
        {QStringLiteral("AgeSpin"), Person, DataKey::Age, Age},
        {QStringLiteral("GenderSelectBox"), Person, DataKey::Gender, Index, genNotRegistered},
        {QStringLiteral("PersonMemo"), Person, DataKey::Note, Text},
        {QStringLiteral("DiagnosisSelectBox"), Session, DataKey::DiagnosisSystem, Mask},
        {QStringLiteral("DiagnosisMemo"), Session, DataKey::DiagnosisCode, Text},
        {QStringLiteral("SessionDatePicker"), Session, DataKey::DateStr, Date},
        {QStringLiteral("InstructionSelectBox"), Session, DataKey::Instruction, Index, DefaultInstruction},
        {QStringLiteral("AdministratorEdit"), Session, DataKey::Administrator, Text},
        {QStringLiteral("PlaceEdit"), Session, DataKey::Place, Text},
        {QStringLiteral("ImpressionMemo"), Session, DataKey::Note, Text},
        {QStringLiteral("ProtocolDurationSpin"), Protocol, DataKey::Duration, Duration},
        {QStringLiteral("ScoredByEdit"), Scoring, DataKey::ScoredBy, Text},
        {QStringLiteral("ScoringDatePicker"), Scoring, DataKey::DateStr, Date},
    };
    return fields;
}

const TDataField *FindDataField(const QString &control)
{
    const QList<TDataField> &fields = DataFields();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&control](const TDataField &field) { return field.Control == control; });
    // Returns null for an unknown control name; control names are unique in the table, so at most
    // one entry matches.
    return found == fields.end() ? nullptr : &*found;
}

TDataItemList *FieldOwner(const TZERProgramFile &file, TFieldOwner owner)
{
    switch (owner) {
    case TFieldOwner::Person:
        return file.Person();
    case TFieldOwner::Session:
        return file.CurrentSession();
    case TFieldOwner::Protocol:
        return file.CurrentProtocol();
    case TFieldOwner::Scoring:
        return file.CurrentScoring();
    }
    // An owner value outside the four cases gives null.
    return nullptr;
}

TFieldValue ReadField(const TZERProgramFile &file, const TDataField &field, TDateTime today)
{
    const TDataItemList *owner = FieldOwner(file, field.Owner);
    switch (field.Kind) {
    case TFieldKind::Text:
        return {owner->GetData(field.Key).ToString()};
    case TFieldKind::Index:
        return {owner->GetData(field.Key, field.DefaultIndex).ToInt()};
    case TFieldKind::Mask:
        return {owner->GetData(field.Key).ToInt()};
    case TFieldKind::Age: {
        const int age = owner->GetData(field.Key).ToInt();
        // A stored 0 means no age: 0 reads as unchecked, while 35 reads as 35, checked.
        return {age, age != 0};
    }
    case TFieldKind::Duration: {
        const double time = owner->GetData(field.Key).ToDouble();
        // The same rule as for age: a duration of 0 reads as unchecked.
        return {time, time != 0};
    }
    case TFieldKind::Date: {
        TDateTime date = 0;
        if (ReadDateStr(owner, date))
            return {date, true};
        // Without a stored date the control gets today, unchecked, so writing it back unchanged
        // writes 0 again.
        return {today, false};
    }
    }
    return {};
}

void WriteField(const TZERProgramFile &file, const TDataField &field, const TFieldValue &value)
{
    TDataItemList *owner = FieldOwner(file, field.Owner);
    switch (field.Kind) {
    case TFieldKind::Text:
        owner->SetData(field.Key, value.Value.ToString());
        break;
    case TFieldKind::Index:
        owner->SetData(field.Key, value.Value.ToInt(), field.DefaultIndex);
        break;
    case TFieldKind::Mask:
        owner->SetData(field.Key, value.Value.ToInt());
        break;
    case TFieldKind::Age:
        // An unchecked age stores 0, the value that ReadField reads as unset, so a read followed
        // by a write leaves the stored value as it was.
        owner->SetData(field.Key, value.Checked ? value.Value.ToInt() : 0);
        break;
    case TFieldKind::Duration:
        owner->SetData(field.Key, value.Checked ? value.Value.ToDouble() : 0.0);
        break;
    case TFieldKind::Date:
        WriteDateStr(owner, value.Checked ? value.Value.ToDateTime() : 0);
        break;
    }
}
