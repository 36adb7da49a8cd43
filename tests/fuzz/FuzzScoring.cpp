// Scoring texts as a user types them or a file holds them: the input's lines are the
// seven category lines of the scored responses of a protocol (a blank line between two
// responses' texts), which the 2.0 calculation then counts, and each text is also
// converted as a v1.x scoring.
#include "converter/conversion/ImportZER1x.h"
#include "core/globaldefs/DataKeys.h"
#include "core/globaldefs/GenericFile.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QStringList>

#include <exception>

namespace {

constexpr int MaxResponses = 40;

void Calculate(const QStringList &texts)
{
    const auto file = TGenericFile::NewFile<TZERProgramFile>(FuzzFilePath("scoring.zer"));
    TSession *session = file->Person()->DefaultSession();
    TScoring *scoring = file->GetDefaultScoring(1, session);
    TRoProtocol *protocol = file->DefaultProtocol();
    for (int i = 0; i < texts.size(); ++i) {
        TCard *card = protocol->GetCard(TCards(i % CardCount + 1));
        card->SetData(DataKey::ReactionTimeCat, Variant(i % 5));
        card->AddResponse(rtResponse, rotNone)
            ->AddScoringItem(scoring, new TZERv20ScoringItem(sscResponse, texts.at(i)));
    }
    scoring->Calculate(new TZERv20Calculation(), new TScoringParser(scoring, session), session);
}

void ConvertAsV1x(const QString &text)
{
    TZERv20ScoringItem item(sscResponse, text);
    TZERConvert1xTo20Protocol::ConvertCategories(item);
    item.SplitFormat();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitFuzzTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList texts = input.split(QStringLiteral("\r\n\r\n")).mid(0, MaxResponses);
    for (const QString &text : texts) {
        try {
            ConvertAsV1x(text);
        } catch (const std::exception &) {
        }
    }
    try {
        Calculate(texts);
    } catch (const std::exception &) {
        // Incomplete scorings, unknown codes and too few responses end a calculation
        // with an error.
    }
    EndFuzzInput();
    return 0;
}
