#pragma once

#include "core/zerdefs/ZERv20Defs.h"

#include <array>

// The layout of a row of the converter's SPSS data file, which the template data set
// "ZER22Template.sav" (resources/spss/ZER22Template.sps) mirrors variable by variable:
// the eight person and session fields, the 112 variables of SPSSVariableNames under
// their aliases in lower case, and the number of blends.

constexpr int SPSSFieldCount = 121;

// A padded text field is a double quote followed by the text, left-justified and
// filled with blanks, the whole exactly this wide; the template's text variables have
// the same widths. The session date is padded in every row, also when it is present,
// so that every row loads into the template's date variable without a width mismatch.
constexpr int RefNoFieldWidth = 16;
constexpr int RecodedFieldWidth = 16;
constexpr int SessionDateFieldWidth = 16;

// A person or session field: the key of its header name in the converter window's
// translation table, and the name that the key gives in every language.
struct TSPSSPersonField
{
    const char *Key;
    const char *Name;
};

constexpr int SPSSPersonFieldCount = 8;

// Fields 1 to 8, in their order.
constexpr std::array<TSPSSPersonField, SPSSPersonFieldCount> SPSSPersonFields = {{
    {"S_Id", "idno"},
    {"S_RefNo", "refno"},
    {"S_Recoded", "recoded"},
    {"S_Age", "age"},
    {"S_Gender", "gender"},
    {"S_SessionDate", "date"},
    {"S_Duration", "duration"},
    {"S_Instruction", "instr"},
}};

static_assert(SPSSPersonFieldCount + SPSSVariableNameCount + 1 == SPSSFieldCount,
              "a row ends with the number of blends after the variables");
