#pragma once

#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include <QLabel>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace ZerTest {

// A 2.0 scoring frame on screen, scoring a proper response on the given card and
// rotation, that counts its OnChange events.
struct TScoringFrameFixture
{
    TZERv20ScoringFrame Frame;
    int Changes = 0;

    explicit TScoringFrameFixture(TCards card = TCards::I, TRotationType rotation = rotNone)
    {
        Frame.OnChange = [this](QObject *sender) {
            EXPECT_EQ(sender, &Frame);
            ++Changes;
        };
        Frame.SetCard(card);
        Frame.SetRotation(rotation);
        Frame.SetMode(2);
        Frame.show();
    }

    TScoreControl *Control(const QString &code) const { return Frame.FindScore(code); }

    // The codes whose controls are checked, or disabled, in the order of the score table,
    // joined by blanks.
    QString Checked() const { return Codes([](const TScoreControl *c) { return c->Checked(); }); }
    QString Disabled() const { return Codes([](const TScoreControl *c) { return !c->isEnabled(); }); }

    QString Display() const { return Frame.GetDisplayScoring(); }
    QColor DisplayColor() const
    {
        return Frame.findChild<QLabel *>("ScoringPanel")->palette().color(QPalette::WindowText);
    }
    // The seven category lines joined by "/".
    QString Lines() const { return Frame.CategoryTexts().join(u'/'); }

    void Click(const QString &code) { QTest::mouseClick(Control(code), Qt::LeftButton); }
    void RightClick(const QString &code) { QTest::mouseClick(Control(code), Qt::RightButton); }

private:
    template <typename TTest>
    QString Codes(TTest test) const
    {
        QStringList codes;
        for (const TScoreControl *control : Frame.ScoreList())
            if (test(control))
                codes << control->Caption();
        return codes.join(u' ');
    }
};

} // namespace ZerTest
