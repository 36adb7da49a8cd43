/*
 * Tests how each control of the recording pages maps to one data entry: which entries a written
 * value leaves in the saved file, what absent entries read as, and that values read back as
 * written. Write, Read and Owner look the field up by control name and go through WriteField,
 * ReadField and FieldOwner on the shared file. Today is passed to ReadField and is what an absent
 * date reads as.
 */
#include "workbench/recording/RecordingFields.h"

#include "core/globaldefs/DataKeys.h"
#include "tests/workbench/recording/RecordingTestSupport.h"

#include <QSet>

namespace {

class RecordingFields : public RecordingTest
{
protected:
    void Write(const QString &control, const TFieldValue &value)
    {
        WriteField(*File, *FindDataField(control), value);
    }
    TFieldValue Read(const QString &control) const
    {
        return ReadField(*File, *FindDataField(control), Today);
    }
    TDataItemList *Owner(const QString &control) const
    {
        // The owner depends on the field (person, session or scoring), so it is looked up again
        // after each reload.
        return FieldOwner(*File, FindDataField(control)->Owner);
    }

    const TDateTime Today = EncodeDate(2024, 3, 5);
};

TEST_F(RecordingFields, EveryControlOfThePagesHasOneField)
{
    QSet<QString> controls;
    for (const TDataField &field : DataFields())
        controls.insert(field.Control);
    // Equal sizes prove that no control name appears twice among the fields.
    EXPECT_EQ(controls.size(), DataFields().size());
    EXPECT_EQ(controls, QSet<QString>({"RefNoEdit", "RecodedEdit", "AgeSpin", "GenderSelectBox", "PersonMemo",
                                       "DiagnosisSelectBox", "DiagnosisMemo", "SessionDatePicker",
                                       "InstructionSelectBox", "AdministratorEdit", "PlaceEdit", "ImpressionMemo",
                                       "ProtocolDurationSpin", "ScoredByEdit", "ScoringDatePicker"}));
    // The scoring-type combo box has no data field, so the lookup returns null.
    EXPECT_EQ(FindDataField("ScoringTypeComboBox"), nullptr);
}

// What each value of a control leaves in the saved file: the entry's value, or none.
TEST_F(RecordingFields, EachValueIsStoredOrRemovedByTheDefaultRule)
{
    struct TCase
    {
        const char *Control;
        TFieldValue Value;
        Variant Stored; // empty: no entry
    };
    // Most controls drop their entry when the value is empty, zero or unchecked. The instruction
    // box is the exception: index 1 is the one removed, while 0, the short instruction, and 3 are
    // stored. The diagnosis bits are stored together as one integer. The duration of 1 h 30 min is
    // a day fraction, 1.5 / 24 = 0.0625. Dates are stored as US-format text, such as "2/29/2024".
    const TCase cases[] = {
        {"AgeSpin", {42, true}, 42},
        {"AgeSpin", {42, false}, {}},
        {"AgeSpin", {0, true}, {}},
        {"GenderSelectBox", {2}, 2},
        {"GenderSelectBox", {0}, {}},
        {"InstructionSelectBox", {0}, 0},
        {"InstructionSelectBox", {1}, {}},
        {"InstructionSelectBox", {3}, 3},
        {"DiagnosisSelectBox", {(1 << dsICD10) | (1 << dsDSM4)}, 36},
        {"DiagnosisSelectBox", {0}, {}},
        {"RefNoEdit", {"P-17"}, "P-17"},
        {"RefNoEdit", {""}, {}},
        {"ImpressionMemo", {"Calm.\r\nCooperative."}, "Calm.\r\nCooperative."},
        {"ProtocolDurationSpin", {EncodeTime(1, 30, 0, 0), true}, 0.0625},
        {"ProtocolDurationSpin", {EncodeTime(1, 30, 0, 0), false}, {}},
        {"ProtocolDurationSpin", {0.0, true}, {}},
        {"SessionDatePicker", {EncodeDate(2024, 2, 29), true}, "2/29/2024"},
        {"SessionDatePicker", {EncodeDate(2024, 2, 29), false}, {}},
        {"ScoringDatePicker", {EncodeDate(2023, 12, 1), true}, "12/1/2023"},
        {"ScoredByEdit", {"A. Berg"}, "A. Berg"},
    };
    for (const TCase &c : cases) {
        const TDataField &field = *FindDataField(c.Control);
        // Seeding 7 first shows that writing an empty value removes an existing entry instead of
        // merely adding none.
        Owner(c.Control)->SetData(field.Key, 7); // a value there before
        Write(c.Control, c.Value);
        SaveAndReload();
        const TDataItemList *owner = Owner(c.Control);
        // The stream message names the control and value, so a failing case in the loop can be
        // told apart.
        EXPECT_EQ(owner->HasData(field.Key), !c.Stored.IsEmpty()) << c.Control << " " << qPrintable(c.Value.Value.ToString());
        if (!c.Stored.IsEmpty()) {
            EXPECT_EQ(owner->GetData(field.Key).ToString(), c.Stored.ToString()) << c.Control;
        }
    }
}

TEST_F(RecordingFields, AbsentEntriesReadAsTheirDefaults)
{
    // An absent instruction reads as the long instruction, while unchecked controls read back
    // unchecked, and the date falls back to Today.
    EXPECT_EQ(Read("InstructionSelectBox").Value.ToInt(), instLong);
    EXPECT_EQ(Read("GenderSelectBox").Value.ToInt(), 0);
    EXPECT_EQ(Read("RefNoEdit").Value.ToString(), "");
    const TFieldValue age = Read("AgeSpin");
    EXPECT_EQ(age.Value.ToInt(), 0);
    EXPECT_FALSE(age.Checked);
    EXPECT_FALSE(Read("ProtocolDurationSpin").Checked);
    const TFieldValue date = Read("SessionDatePicker");
    EXPECT_EQ(date.Value.ToDateTime(), Today);
    EXPECT_FALSE(date.Checked);
}

TEST_F(RecordingFields, StoredValuesReadBackAsTheyWereWritten)
{
    Write("InstructionSelectBox", {instShort});
    Write("AgeSpin", {35, true});
    Write("ProtocolDurationSpin", {EncodeTime(0, 45, 0, 0), true});
    Write("SessionDatePicker", {EncodeDate(2024, 1, 31), true});
    SaveAndReload();
    EXPECT_EQ(Read("InstructionSelectBox").Value.ToInt(), instShort) << "a stored 0 is the short instruction";
    const TFieldValue age = Read("AgeSpin");
    EXPECT_EQ(age.Value.ToInt(), 35);
    EXPECT_TRUE(age.Checked);
    const TFieldValue duration = Read("ProtocolDurationSpin");
    EXPECT_DOUBLE_EQ(duration.Value.ToDouble(), EncodeTime(0, 45, 0, 0));
    EXPECT_TRUE(duration.Checked);
    const TFieldValue date = Read("SessionDatePicker");
    EXPECT_EQ(date.Value.ToDateTime(), EncodeDate(2024, 1, 31));
    EXPECT_TRUE(date.Checked);
}

TEST_F(RecordingFields, ADateThatNoLanguageCanReadFails)
{
    // A stored date text that cannot be parsed makes Read throw EConvertError instead of returning
    // a default.
    Session()->SetData(DataKey::DateStr, "tomorrow");
    EXPECT_THROW(Read("SessionDatePicker"), EConvertError);
}

TEST_F(RecordingFields, TheScoringFieldsFollowTheCurrentScoring)
{
    Write("ScoredByEdit", {"First"});
    TScoring *first = Scoring();
    // After NewScoring the current scoring changes, so the same control now reads and writes the
    // new scoring's entry while the first one keeps its value.
    File->NewScoring(Session());
    EXPECT_EQ(Read("ScoredByEdit").Value.ToString(), "");
    Write("ScoredByEdit", {"Second"});
    EXPECT_EQ(first->GetData(DataKey::ScoredBy).ToString(), "First");
    EXPECT_EQ(Scoring()->GetData(DataKey::ScoredBy).ToString(), "Second");
}

} // namespace
