/*
 * Works on the post-Rorschach responses of the file's current protocol. The protocol is looked up
 * again on every call, so this object follows a change of the file's current protocol. It holds
 * only a reference to the file, which must outlive it.
 */
#include "workbench/recording/PostRorschachCommands.h"

#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERProgramDefs.h"

TPostRorschachCommands::TPostRorschachCommands(TZERProgramFile &file) : FFile(file) {}

TRoProtocol *TPostRorschachCommands::Protocol() const
{
    return FFile.CurrentProtocol();
}

bool TPostRorschachCommands::HasAnswers() const
{
    return Protocol()->HasPostRorschach();
}

int TPostRorschachCommands::AnswerCount() const
{
    return Protocol()->PRResponseCount();
}

QStringList TPostRorschachCommands::Questions(const QString &unknown) const
{
    const TRoProtocol *protocol = Protocol();
    QStringList questions;
    for (int i = 0; i < protocol->PRResponseCount(); ++i)
        questions << protocol->GetPRResponse(i)->GetData(DataKey::PostRoQuestion, unknown).ToString();
    return questions;
}

void TPostRorschachCommands::AddAnswers(const QStringList &questions)
{
    TRoProtocol *protocol = Protocol();
    for (const QString &question : questions)
        protocol->AddPRResponse(0)->SetData(DataKey::PostRoQuestion, question);
}

void TPostRorschachCommands::DeleteAnswers()
{
    TRoProtocol *protocol = Protocol();
    // Deleting from the last response keeps each index passed valid.
    while (protocol->HasPostRorschach())
        protocol->DeletePRResponse(protocol->PRResponseCount() - 1);
}

void TPostRorschachCommands::GetAnswer(int question, CardSet &cards, QString &text) const
{
    TRoProtocol *protocol = Protocol();
    // Reading an answer also moves the protocol's current post-Rorschach response.
    protocol->GotoPRResponse(question);
    const TPRResponse *response = protocol->CurrentPRResponse();
    cards = response->Cards();
    text = response->GetData(DataKey::PostRoText).ToString();
}

void TPostRorschachCommands::SetAnswerCards(int question, CardSet cards)
{
    Protocol()->SetPRResponseCards(question, cards);
}

void TPostRorschachCommands::SetAnswerText(int question, const QString &text)
{
    TRoProtocol *protocol = Protocol();
    // GetPRResponse is zero-based, as in Questions, hence question - 1.
    if (protocol->GetPRResponse(question - 1)->GetData(DataKey::PostRoText).ToString() != text)
        protocol->SetPRResponseText(question, text);
}
