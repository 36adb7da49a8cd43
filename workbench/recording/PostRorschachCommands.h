#pragma once

#include "core/rodefs/RoDefs.h"

#include <QString>
#include <QStringList>

class TZERProgramFile;

// The post-Rorschach answers of the current Rorschach protocol, as the protocol page's
// check box and the post-Rorschach frame use them. Questions are numbered from 1;
// question n is the protocol's post-Rorschach response n.
class TPostRorschachCommands
{
public:
    explicit TPostRorschachCommands(TZERProgramFile &file);

    bool HasAnswers() const;
    int AnswerCount() const;
    // The question of each post-Rorschach response in order; `unknown` for one that
    // has none.
    QStringList Questions(const QString &unknown) const;
    // One answer without cards for each question, in order.
    void AddAnswers(const QStringList &questions);
    void DeleteAnswers();
    // Makes the question's response current and gives its cards and answer text.
    void GetAnswer(int question, CardSet &cards, QString &text) const;
    void SetAnswerCards(int question, CardSet cards);
    // A text equal to the stored answer changes nothing.
    void SetAnswerText(int question, const QString &text);

private:
    TRoProtocol *Protocol() const;

    TZERProgramFile &FFile;
};
