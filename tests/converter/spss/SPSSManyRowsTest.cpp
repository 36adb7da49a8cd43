// The SPSS rows of 2,000 different protocol files, compared as a whole with the rows
// that the converter wrote before its calculation compiled each formula only once: a
// hash of the whole output, which a change of a single byte in any row alters. M.H,
// M.Hd and M.NonH in it count human movement in blends and content lists too.
#include "converter/spss/SPSSDataRows.h"

#include "core/globaldefs/DataKeys.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int FileCount = 2000;

// A small generator of its own, so that the protocols are the same with every library.
class TNumbers
{
public:
    explicit TNumbers(quint32 seed) : FState(seed) {}
    int Below(int bound)
    {
        FState = FState * 1664525u + 1013904223u;
        return int((FState >> 8) % quint32(bound));
    }
    bool OneIn(int n) { return Below(n) == 0; }
    template <class T, std::size_t N>
    const T &Of(const T (&items)[N])
    {
        return items[Below(int(N))];
    }

private:
    quint32 FState;
};

const QString Locations[] = {"W", "D", "Dd", "WS", "DS", "DdS"};
const QString Determinants[] = {"F", "M", "FM", "m", "FC", "CF", "C", "C'", "c", "K"};
const QString FormLevels[] = {"Gd", "Md", "Vg", "÷", "Absd", "Absd÷", "Amph"};
const QString Contents[] = {"H", "Hd", "(H)", "(Hd)", "A", "Ad", "(A)", "(Ad)", "At", "Bl", "Sex", "Fd",
                            "Nat", "Obj", "Rel", "SciFi", "Id"};
const QString Affects[] = {"Ag", "AgC", "AgPot", "AgPast", "Dys", "Cop"};
const QString Deviances[] = {"Per", "Dv", "Fab", "Dr", "Incom", "Fabcom", "Contam", "Alog"};

// One to `most` different codes of the list joined by the separator; none at all when
// `none` allows it and the draw says so.
template <std::size_t N>
QString Codes(TNumbers &numbers, const QString (&codes)[N], int most, const QString &separator, bool none)
{
    if (none && numbers.OneIn(2))
        return QString();
    QStringList chosen;
    const int count = 1 + numbers.Below(most);
    for (int i = 0; i < count; ++i)
        if (const QString &code = numbers.Of(codes); !chosen.contains(code))
            chosen << code;
    return chosen.join(separator);
}

QString ScoringText(TNumbers &numbers)
{
    QStringList lines = {
        numbers.Of(Locations),
        Codes(numbers, Determinants, 3, ".", false),
        numbers.Of(FormLevels),
        Codes(numbers, Contents, 3, ",", false),
        numbers.OneIn(3) ? QStringLiteral("P") : QString(),
        Codes(numbers, Affects, 2, ",", true),
        Codes(numbers, Deviances, 2, ",", true),
    };
    if (numbers.OneIn(150))
        lines[numbers.Below(4)].clear(); // an incomplete scoring
    return lines.join(ItemLineBreak) + ItemLineBreak;
}

void SaveProtocol(const QString &fileName, TNumbers &numbers)
{
    const auto file = TGenericFile::NewFile<TZERProgramFile>(fileName);
    TPerson *person = file->Person();
    TSession *session = person->DefaultSession();
    TRoProtocol *protocol = file->DefaultProtocol();
    TScoring *scoring = file->GetDefaultScoring(1, session);
    person->SetData(DataKey::RefNo, numbers.OneIn(5) ? QStringLiteral("Ref Ø") : QStringLiteral("AB-%1/%2").arg(numbers.Below(9000)).arg(numbers.Below(90)));
    if (!numbers.OneIn(4))
        person->SetData(DataKey::Age, 10 + numbers.Below(80));
    person->SetData(DataKey::Gender, numbers.Below(3));
    if (!numbers.OneIn(3)) {
        // Drawn one by one (the order of a call's arguments is the compiler's), day first as
        // when the expected output was made.
        const int day = 1 + numbers.Below(28);
        const int month = 1 + numbers.Below(12);
        const int year = 1990 + numbers.Below(30);
        WriteDateStr(session, EncodeDate(year, month, day));
    }
    if (!numbers.OneIn(4))
        session->SetData(DataKey::Instruction, numbers.Below(4), DefaultInstruction);
    if (numbers.OneIn(3))
        protocol->SetData(DataKey::Duration, (10 + numbers.Below(80)) / 1440.0);
    else if (numbers.OneIn(2))
        protocol->SetData(DataKey::Duration, Variant::FromDate((10 + numbers.Below(80)) / 1440.0));
    const int perCard = numbers.OneIn(10) ? 1 : 3;
    for (int number = 1; number <= CardCount; ++number) {
        TCard *card = protocol->GetCard(TCards(number));
        card->SetData(DataKey::ReactionTimeCat, Variant(numbers.Below(5)));
        const int responses = numbers.Below(perCard + 2);
        for (int i = 0; i < responses; ++i) {
            const TResponseType type = numbers.OneIn(6) ? TResponseType(2 + numbers.Below(3)) : rtResponse;
            TResponse *response = card->AddResponse(type, rotNone);
            if (type == rtResponse)
                response->AddScoringItem(scoring, new TZERv20ScoringItem(sscResponse, ScoringText(numbers)));
        }
    }
    file->SaveToFile(fileName);
}

// Each file with one of four sets of choices, as converter runs would make them.
TSPSSRowOptions OptionsOf(int index)
{
    TSPSSRowOptions options;
    options.ConvertRefNo = index % 2 == 1;
    options.LimitCalculation = index % 4 >= 2;
    options.MaxResponsesPerCard = quint8(2 + index % 5);
    options.MissingValue = index % 3 == 0 ? QStringLiteral("-9") : QString();
    options.ScoringChoice = TScoringChoice(index % 3);
    return options;
}

} // namespace

TEST(SPSSManyRows, TheRowsOfTwoThousandProtocolsAreTheRowsOfBefore)
{
    const TCoreRevisionScope revision(TCoreRevision::Companion);
    const ZerTest::FormatsScope english(0x0409);
    const ZerTest::SharedTextsScope texts;

    // Every save is flushed to the disk; in memory that costs nothing.
    QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zer-rows-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/zer-rows-XXXXXX"));
    TNumbers numbers(2024);
    const TTextLookup keys = [](const QString &key) { return key; };
    QByteArray output;
    int failures = 0;
    for (int index = 0; index < FileCount; ++index) {
        const QString fileName = folder.filePath(QStringLiteral("p%1.zer").arg(index));
        SaveProtocol(fileName, numbers);
        QString header;
        QString row;
        try {
            DoConvertZERv20ToSPSS(fileName, index, OptionsOf(index), keys, header, row);
        } catch (const Exception &error) {
            row += QStringLiteral("\t<") + error.Message() + u'>';
            ++failures;
        }
        if (index == 0)
            output += header.toUtf8() + '\n';
        output += row.toUtf8() + '\n';
    }
    // The whole output, to compare by hand when the hash differs.
    if (!qEnvironmentVariableIsEmpty("ZER_SPSS_ROWS_OUT"))
        ZerTest::WriteWholeFile(qEnvironmentVariable("ZER_SPSS_ROWS_OUT"), output);

    EXPECT_GT(failures, 20); // incomplete scorings and too few responses among them
    EXPECT_LT(failures, 400);
    EXPECT_EQ(QCryptographicHash::hash(output, QCryptographicHash::Sha256).toHex(),
              "936740c97c69ab5c3969a71478203d3aaad314e342d6cf9a03ce861ee117fab4");
}
