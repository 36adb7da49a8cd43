/*
 * Builds protocol files on disk for the converter tests. A current-format program file is filled
 * from the Golden response table and reaction times; copies of it are made by plain file copying.
 * A v1.x object stream is written from a tree of named stream objects. Generic files and a stream
 * that stops after its header complete the set. PrepareCore sets up the shared texts once and
 * registers the conversion classes.
 */
#include "tests/converter/base/ConverterTestFiles.h"

#include "converter/conversion/ImportZER1x.h"
#include "core/globaldefs/DataKeys.h"
#include "core/globaldefs/GlobalDefs.h"
#include "core/itemlists/ItemLists.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/DateTime.h"
#include "tests/converter/v1x/V1xTestFiles.h"
#include "tests/core/zerdefs/ZERv20GoldenProtocol.h"
#include "tests/support/SharedTexts.h"

#include <QFile>

namespace ConverterTest {

namespace {

// Every line ends with ItemLineBreak, the last one included: {"W", "F"} gives "W", break, "F",
// break.
QString ScoringText(const QStringList &lines)
{
    return lines.join(ItemLineBreak) + ItemLineBreak;
}

} // namespace

void SaveGoldenProtocol(const QString &fileName, const QString &refNo)
{
    const auto file = TGenericFile::NewFile<TZERProgramFile>(fileName);
    TSession *session = file->Person()->DefaultSession();
    // Scoring 1 of the default session; every scored response below gets its item under this one
    // scoring.
    TScoring *scoring = file->GetDefaultScoring(1, session);
    TRoProtocol *protocol = file->DefaultProtocol();
    file->Person()->SetData(DataKey::RefNo, refNo);
    file->Person()->SetData(DataKey::Age, 34);
    // The duration is in days, so 0.5 / 24 is thirty minutes.
    protocol->SetData(DataKey::Duration, 0.5 / 24);
    for (const Golden::TResponseRow &row : Golden::Responses) {
        TResponse *response = protocol->GetCard(row.Card)->AddResponse(row.Type, rotNone);
        // Responses with no scoring lines get no scoring item at all.
        if (!row.Lines.isEmpty())
            response->AddScoringItem(scoring, new TZERv20ScoringItem(sscResponse, ScoringText(row.Lines)));
    }
    // Cards are numbered from 1, while ReactionTimes is indexed from 0, hence number - 1.
    for (int number = 1; number <= CardCount; ++number)
        protocol->GetCard(TCards(number))->SetData(DataKey::ReactionTimeCat,
                                                   Variant(int(Golden::ReactionTimes[number - 1])));
    file->SaveToFile(fileName);
}

QStringList SaveGoldenProtocols(const QString &folder, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // The number is zero-padded to four digits: i = 7 gives "protocol0007.zer".
        names += QStringLiteral("%1/protocol%2.zer").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        // Only the first file is built. The others are byte copies of it, so all of them hold the
        // same protocol.
        if (i == 0)
            SaveGoldenProtocol(names.first());
        else
            QFile::copy(names.first(), names.last());
    }
    return names;
}

void WriteV1xProtocol(const QString &fileName, const QString &refNo, int durationMinutes)
{
    using namespace V1xTest;
    TProtocolTree tree;
    Put<TStreamVariantObj>(*tree.Root, "Versjon", Variant(1));
    Put<TStreamStringObj>(*tree.Root, "JrnNrEdit", refNo);
    Put<TStreamStringObj>(*tree.Root, "AlderEdit", "41");
    Put<TStreamVariantObj>(*tree.Root, "KjonnRadioGroup", Variant(1));
    TStreamListeObj &session = *tree.Session;
    Put<TStreamVariantObj>(session, "DatoPicker", Variant::FromDate(EncodeDate(2001, 2, 3)));
    // The minutes are split into hours and minutes, so 90 gives EncodeTime(1, 30, 0, 0). This is
    // added to a fixed day number, and no "TidPicker" is written for 0 minutes.
    if (durationMinutes > 0)
        Put<TStreamVariantObj>(session, "TidPicker",
                               Variant::FromDate(36900 + EncodeTime(durationMinutes / 60, durationMinutes % 60, 0, 0)));
    Put<TStreamVariantObj>(session, "InstruksjonRadioGroup", Variant(1));
    Put<TStreamStringObj>(*tree.Scoring, "SkoretAvEdit", "Per");
    // Nine scoring cells per response row; both responses of a card get the same row.
    const QStringList score = {"", "", "W", "F", "Ex", "A", "", "", ""};
    for (const QString card : {"I", "II", "III", "IV", "V"}) {
        // Each of the five cards gets two responses, one per grid row.
        session.Add(MakeGrid("Svar" + card, {{"1", "", "bat", ""}, {"2", "", "moth", ""}}));
        tree.Scoring->Add(MakeGrid("Skore" + card, {score, score}));
    }
    WriteStreamFile(fileName, *tree.Root);
}

void WriteGenericFile(const QString &fileName, bool systemFile)
{
    const auto file = TGenericFile::NewFile(fileName);
    if (systemFile)
        file->FileVersion()->SetDataType(fdtSystemFile);
    file->SaveToFile(fileName);
}

void WriteBrokenV1xFile(const QString &fileName)
{
    // A stream header followed by twelve filler bytes, with no complete object after it.
    ZerTest::WriteWholeFile(fileName, QByteArray("QYSTREAM") + QByteArray(12, '\x7f'));
}

void PrepareCore()
{
    // As a function-local static, the shared texts scope is created on the first call only and
    // lives until the program ends. RegisterConversionClasses still runs on every call.
    static const ZerTest::SharedTextsScope texts;
    RegisterConversionClasses();
}

} // namespace ConverterTest
