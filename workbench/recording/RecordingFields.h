#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>

class TDataItemList;
class TZERProgramFile;

// Which object of the protocol file a field of the main window shows.
enum class TFieldOwner { Person, Session, Protocol, Scoring };

// How a field's value is written. Every kind obeys the default rule of the data lists:
// a value equal to the default removes the entry.
enum class TFieldKind {
    Text,     // the text; empty removes
    Index,    // the chosen item's index; the field's default index removes
    Mask,     // the bit mask of the chosen items (bit n = item n); 0 removes
    Age,      // whole years, stored when checked and not 0
    Duration, // a time as a fraction of a day, stored when checked and not 0
    Date,     // "DateStr" in the active language's short date format, stored when checked
};

// One control of the main window and the named value it shows and writes.
struct TDataField
{
    QString Control; // the control's objectName
    TFieldOwner Owner;
    QString Key;
    TFieldKind Kind;
    int DefaultIndex = 0; // Index fields only
};

// What a control holds: the value (a text, an index or mask, years, a day fraction or
// a date) and, for the fields with a check box, whether it is checked.
struct TFieldValue
{
    Variant Value;
    bool Checked = true;
};

// The person's and the session's fields of the protocol page, the protocol's duration
// and the scoring's fields of the scoring page, in the order of the pages.
const QList<TDataField> &DataFields();
// The field of the control; nil for a control that shows no field.
const TDataField *FindDataField(const QString &control);

// The object of the file that holds the field's value.
TDataItemList *FieldOwner(const TZERProgramFile &file, TFieldOwner owner);

// The value that the control shows: an absent entry gives the default (0, an empty
// text, the default index; unchecked); an absent date gives `today`, unchecked. A date
// that no language's short date format can read raises EConvertError.
TFieldValue ReadField(const TZERProgramFile &file, const TDataField &field, TDateTime today);
// Writes the control's value under the field's key.
void WriteField(const TZERProgramFile &file, const TDataField &field, const TFieldValue &value);
