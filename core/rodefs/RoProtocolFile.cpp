#include "core/rodefs/RoDefs.h"

#include "core/support/ErrorRaising.h"
#include "core/support/StrUtils.h"
#include "core/support/Translate.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"

namespace {

const QString SessionNameKey = QStringLiteral("Name");

// A text of the Rorschach table in the current language, as the exports show it.
QString ExportText(const QString &key)
{
    return Translate(TTextLevel::Rorschach, key);
}

// A tab-separated line of an export: a field follows a tab, also when empty, unless
// it is skipped when empty; fields before the first non-empty one leave no trace.
class TExportLine
{
public:
    TExportLine &Add(const QString &field, bool keepEmpty = true)
    {
        FText = TStrUtils::JoinText(field, FText, keepEmpty, false, QStringLiteral("\t"));
        return *this;
    }
    const QString &Text() const { return FText; }

private:
    QString FText;
};

// The card's numeral and the text of its reaction-time category.
TExportLine CardFields(const TCard &card)
{
    TExportLine line;
    line.Add(card.AsString()).Add(ExportText(ReactionTimeKeys[card.ReactionTimeCat()]));
    return line;
}

// The scoring text of the response under the scoring, one field per category (the
// text's closing line break leaves a final tab); "(No scoring)" when unscored.
QString ScoringField(const TResponse &response, const TScoring *scoring)
{
    const TScoringItem *item = scoring ? response.GetScoringItem(scoring->Id()) : nullptr;
    if (!item)
        return ExportText(QStringLiteral("NoScoring"));
    QString text = item->Scoring();
    return text.replace(ItemLineBreak, QStringLiteral("\t"));
}

} // namespace

TSession *TRoProtocolFile::NewSession(const QString &name)
{
    TPerson *person = Person();
    auto *session = person->AddSession(new TSession());
    const QString sessionName = name.isEmpty()
        ? Format(QStringLiteral("%s%d"), {RoDefsTranslate(QStringLiteral("Session")), person->SessionCount()})
        : name;
    session->SetData(SessionNameKey, sessionName);
    auto *protocol = new TRoProtocol();
    protocol->SetValue(Format(QStringLiteral("%s%d"),
                              {RoDefsTranslate(QStringLiteral("Protocol")), session->ProtocolCount() + 1}));
    session->AddProtocol(protocol);
    return session;
}

void TRoProtocolFile::InitContent()
{
    TGenericFile::InitContent();
    TPerson *person = Person();
    // A file read from disk brings a person without handlers.
    person->OnNoSessions = [this](TCustomItemList *) { DoNoSessions(); };
    if (person->SessionCount() == 0)
        person->OnNoSessions(person);
    else if (!person->GotoDefaultSession())
        RaiseCouldNotLoad(); // a damaged file names a default session that it does not hold
}

void TRoProtocolFile::DoNoSessions()
{
    NewSession(QString());
}

TRoProtocol *TRoProtocolFile::FindRorschachProtocol(TSession *session, const QString &operation) const
{
    static const TRoProtocol RorschachClass;
    qint32 protocolId = 0;
    TRoProtocol *protocol = nullptr;
    // A damaged file may have no default session, or a key that is no Id.
    if (session && session->FindProtocolByClass(RorschachClass, protocolId))
        protocol = ItemAs<TRoProtocol>(session->FindProtocol(protocolId));
    if (!protocol)
        RaiseErrorFmt(RoDefsTranslate(QStringLiteral("ErrorNoRorschachProtocol")),
                      {session ? session->AsString() : QString()}, operation);
    return protocol;
}

TRoProtocol *TRoProtocolFile::CurrentProtocol() const
{
    return FindRorschachProtocol(CurrentSession(), QStringLiteral("GetCurrentProtocol"));
}

TRoProtocol *TRoProtocolFile::DefaultProtocol() const
{
    return FindRorschachProtocol(Person()->DefaultSession(), QStringLiteral("GetDefaultProtocol"));
}

// --- exports ------------------------------------------------------------------------

QStringList TRoProtocolFile::ResponseLines(bool withScoring) const
{
    const TRoProtocol *protocol = CurrentProtocol();
    QStringList lines;
    for (int number = 1; number <= CardCount; ++number) {
        const TCard *card = protocol->GetCard(TCards(number));
        if (card->ResponseCount() == 0) {
            lines << CardFields(*card).Add(ExportText(QStringLiteral("NoResponses"))).Text();
            continue;
        }
        for (int i = 0; i < card->ResponseCount(); ++i) {
            const TResponse *response = card->GetResponse(i);
            TExportLine line = CardFields(*card);
            line.Add(response->Marker(), false).Add(RotationMarks[response->Rotation()]);
            if (withScoring)
                line.Add(ScoringField(*response, CurrentScoring()));
            else
                line.Add(response->GetData(DataKey::FreeText).ToString())
                    .Add(response->GetData(DataKey::InquiryText).ToString());
            lines << line.Text();
        }
    }
    return lines;
}

QStringList TRoProtocolFile::PostRorschachLines() const
{
    const TRoProtocol *protocol = CurrentProtocol();
    if (!protocol->HasPostRorschach())
        return {ExportText(QStringLiteral("NoPostRorschach"))};
    QStringList lines;
    for (int i = 0; i < protocol->PRResponseCount(); ++i) {
        const TPRResponse *response = protocol->GetPRResponse(i);
        lines << TExportLine()
                     .Add(response->GetData(DataKey::PostRoQuestion).ToString())
                     .Add(CardsToStr(response->Cards()))
                     .Add(response->GetData(DataKey::PostRoText).ToString())
                     .Text();
    }
    return lines;
}

void TRoProtocolFile::ExportResponses(const QString &fileName) const
{
    SaveStringsToFile(ResponseLines(false), fileName);
}

void TRoProtocolFile::ExportScoring(const QString &fileName) const
{
    SaveStringsToFile(ResponseLines(true), fileName);
}

void TRoProtocolFile::ExportPostRorschach(const QString &fileName) const
{
    SaveStringsToFile(PostRorschachLines(), fileName);
}
