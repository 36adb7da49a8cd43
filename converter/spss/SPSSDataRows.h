#pragma once

#include "core/globaldefs/calc/Calculation.h"
#include "core/zerdefs/ZERv20Defs.h"

#include <QString>

#include <functional>
#include <memory>

// One data row of the converter's SPSS export per protocol file, and the matching
// header names (the layout is in SPSSLayout.h): the person and session fields, then the
// structural summary of one scoring of the file, calculated afresh.

// The scoring whose calculation gives the row: the entries "Standard", "Original",
// "Final" of the converter window's scoring choice, in this order.
enum TScoringChoice : int { scDefaultScoring, scOriginalScoring, scFinalScoring };

// Looks up a text of the converter window's translation table by its key.
using TTextLookup = std::function<QString(const QString &key)>;
// Makes the calculation that a row is calculated with (the 2.0 calculation).
using TCalculationFactory = std::function<std::unique_ptr<TCalculation>()>;

struct TSPSSRowOptions
{
    // Take the case id from the digits of the reference number.
    bool ConvertRefNo = false;
    // Let only the first MaxResponsesPerCard responses of each card enter the calculation.
    bool LimitCalculation = false;
    quint8 MaxResponsesPerCard = 5;
    // Written for a value that is absent or empty (the user's entry, or the empty text).
    QString MissingValue;
    TScoringChoice ScoringChoice = scDefaultScoring;
    TCalculationFactory NewCalculation = [] { return std::make_unique<TZERv20Calculation>(); };
};

// The converter window's texts that the rows use (the header names of the person and
// session fields, "ErrorAddingVariable", "SPSSNoScoring"): the path of their table in
// the resources.
QString ConverterSPSSTextTable();

// A double quote and the text, left-justified and filled with blanks, the whole cut to
// exactly `width` characters.
QString PadField(const QString &text, int width);

// The case id of a row: with convertRefNo the reference number without its blanks,
// signs, letters (ASCII and the Nordic ones of Windows-1252) and a few more signs;
// otherwise, or when nothing is left, the decimal text of index + 1.
QString CaseId(const QString &refNo, bool convertRefNo, int index);

// The instruction code written for a stored "Instruction": files older than 2.1 number
// the instructions otherwise, 0 to 3 becoming 1, 2, 3, 0.
int InstructionCode(int storedInstruction, bool olderThan21);

// A value as one field of a tab-separated row: its tabs and line breaks become blanks.
QString DataFieldText(const QString &value);

// The header row of a data file: the names of the 121 fields, tab-separated, as every
// file that converts completely appends them (the person and session fields by their
// keys in `texts`, then the aliases that the definition tables give the calculation's
// variables, in lower case). It depends on no file.
QString SPSSHeaderRow(const TTextLookup &texts);

// Makes the rows of a run over many files with one calculation: declared for the first
// file, brought back to its declared state for each further one (TCalculation::Init),
// which spares declaring its scores and variables anew per file. The rows are those
// that DoConvertZERv20ToSPSS makes file by file.
class TSPSSRowMaker
{
public:
    TSPSSRowMaker(const TSPSSRowOptions &options, const TTextLookup &texts);
    ~TSPSSRowMaker();
    TSPSSRowMaker(const TSPSSRowMaker &) = delete;
    TSPSSRowMaker &operator=(const TSPSSRowMaker &) = delete;

    // DoConvertZERv20ToSPSS of the file.
    void MakeRow(const QString &fileName, int index, QString *header, QString &row);

private:
    TSPSSRowOptions FOptions;
    TTextLookup FTexts;
    std::unique_ptr<TCalculation> FCalculation;
};

// Opens the protocol file, appends the names of the 121 fields to `*header` (which is
// not emptied first; a run that has its header from SPSSHeaderRow passes nullptr) and
// sets `row` to the file's data row. `index` is the number of
// lines in the data file so far; the case id counts from it. `texts` gives the header
// names of the person and session fields and the error texts.
//
// Raises on failure (the file's reader error, the calculation's errors, EAbort with the
// calculation's message and the parser's errors for an incomplete scoring, the text of
// "ErrorAddingVariable" for a variable that cannot be read); `row` then holds the part
// built before the failure, the empty text when the file could not be opened.
void DoConvertZERv20ToSPSS(const QString &fileName, int index, const TSPSSRowOptions &options,
                           const TTextLookup &texts, QString *header, QString &row);
