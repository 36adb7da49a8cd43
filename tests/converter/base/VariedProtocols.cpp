/*
 * Writes protocol files whose contents are drawn from a seeded generator, TNumbers, owned by
 * TVariedProtocols. Each Save consumes draws from the same state, so a file depends on the seed
 * and on how many protocols were saved before it. The helpers draw in a fixed order: person,
 * session, duration, then per card the reaction time and responses, each with its scoring text.
 * Adding, removing or reordering a draw changes every later file.
 */
#include "tests/converter/base/VariedProtocols.h"

#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/DateTime.h"

namespace ConverterTest {

// A 32-bit linear congruential generator, kept here so the sequence does not depend on any
// library's random engine.
class TVariedProtocols::TNumbers
{
public:
    explicit TNumbers(quint32 seed) : FState(seed) {}
    int Below(int bound)
    {
        // Unsigned arithmetic wraps modulo 2^32. Below drops the low eight bits, whose cycles are
        // the shortest in such a generator, and needs a positive bound.
        FState = FState * 1664525u + 1013904223u;
        return int((FState >> 8) % quint32(bound));
    }
    // True for about one draw in n, for example OneIn(3) when Below(3) gives 0.
    bool OneIn(int n) { return Below(n) == 0; }
    template <class T, std::size_t N>
    const T &Of(const T (&items)[N])
    {
        // Draws a uniform index into a fixed-size array, so the count N comes from the array type.
        return items[Below(int(N))];
    }

private:
    quint32 FState;
};

namespace {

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
QString Codes(TVariedProtocols::TNumbers &numbers, const QString (&codes)[N], int most, const QString &separator, bool none)
{
    // The empty case is drawn before the count, so it consumes one draw even when it returns
    // codes.
    if (none && numbers.OneIn(2))
        return QString();
    QStringList chosen;
    // Between 1 and `most` draws, with repeats dropped. Drawing "F", "F", "M" with separator "."
    // gives "F.M".
    const int count = 1 + numbers.Below(most);
    for (int i = 0; i < count; ++i)
        if (const QString &code = numbers.Of(codes); !chosen.contains(code))
            chosen << code;
    return chosen.join(separator);
}

QString ScoringText(TVariedProtocols::TNumbers &numbers)
{
    // Elements of a braced initializer list are evaluated in order, so the draws follow the listed
    // lines.
    QStringList lines = {
        numbers.Of(Locations),
        Codes(numbers, Determinants, 3, ".", false),
        numbers.Of(FormLevels),
        Codes(numbers, Contents, 3, ",", false),
        numbers.OneIn(3) ? QStringLiteral("P") : QString(),
        Codes(numbers, Affects, 2, ",", true),
        Codes(numbers, Deviances, 2, ",", true),
    };
    // The cleared line is one of the first four: location, determinants, form level or contents.
    if (numbers.OneIn(150))
        lines[numbers.Below(4)].clear(); // an incomplete scoring
    return lines.join(ItemLineBreak) + ItemLineBreak;
}

void SaveProtocol(const QString &fileName, TVariedProtocols::TNumbers &numbers)
{
    const auto file = TGenericFile::NewFile<TZERProgramFile>(fileName);
    TPerson *person = file->Person();
    TSession *session = person->DefaultSession();
    TRoProtocol *protocol = file->DefaultProtocol();
    TScoring *scoring = file->GetDefaultScoring(1, session);
    // One in five gets a fixed reference with a non-ASCII letter. The rest get "AB-n/m" with n
    // below 9000 and m below 90.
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
    // Minutes from 10 to 89 are stored as a fraction of a day (30 gives 30 / 1440). About a third
    // is stored as a number, a third as a date variant, and a third has no duration.
    if (numbers.OneIn(3))
        protocol->SetData(DataKey::Duration, (10 + numbers.Below(80)) / 1440.0);
    else if (numbers.OneIn(2))
        protocol->SetData(DataKey::Duration, Variant::FromDate((10 + numbers.Below(80)) / 1440.0));
    // One in ten protocols allows 0 or 1 response per card. The rest allow 0 to 4, since
    // Below(perCard + 2) is below 3 or 5.
    const int perCard = numbers.OneIn(10) ? 1 : 3;
    for (int number = 1; number <= CardCount; ++number) {
        TCard *card = protocol->GetCard(TCards(number));
        card->SetData(DataKey::ReactionTimeCat, Variant(numbers.Below(5)));
        const int responses = numbers.Below(perCard + 2);
        for (int i = 0; i < responses; ++i) {
            // One in six responses takes a type from 2 to 4. Only rtResponse gets a scoring text,
            // so the others draw nothing further.
            const TResponseType type = numbers.OneIn(6) ? TResponseType(2 + numbers.Below(3)) : rtResponse;
            TResponse *response = card->AddResponse(type, rotNone);
            if (type == rtResponse)
                response->AddScoringItem(scoring, new TZERv20ScoringItem(sscResponse, ScoringText(numbers)));
        }
    }
    file->SaveToFile(fileName);
}

} // namespace

TVariedProtocols::TVariedProtocols(quint32 seed) : FNumbers(std::make_unique<TNumbers>(seed)) {}

// Defined here, where TNumbers is complete, because deleting through the unique_ptr needs the full
// type.
TVariedProtocols::~TVariedProtocols() = default;

// Successive calls continue the same sequence, so two Save calls never repeat a protocol.
void TVariedProtocols::Save(const QString &fileName)
{
    SaveProtocol(fileName, *FNumbers);
}

QStringList TVariedProtocols::SaveAll(const QString &folder, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // Names are not padded: "p0.zer", "p9.zer", "p10.zer".
        names += QStringLiteral("%1/p%2.zer").arg(folder).arg(i);
        Save(names.last());
    }
    return names;
}

} // namespace ConverterTest
