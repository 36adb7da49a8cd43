#include "workbench/frames/FrameSupport.h"

#include <QImage>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A memo whose scroll bar keeps its picture looks, pixel for pixel, like one that the
// style draws afresh, whatever the bar shows: after a change of text, position,
// enabled state, size (by a few pixels too) or palette the picture is drawn again.
TEST(FrameSupport, AScrollBarThatKeepsItsPictureLooksAsTheStyleDrawsIt)
{
    QPlainTextEdit plain;
    QPlainTextEdit kept;
    KeepScrollBarPicture(kept);
    for (QPlainTextEdit *memo : {&plain, &kept}) {
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->resize(240, 180);
        memo->show();
    }
    struct Step
    {
        const char *name;
        std::function<void(QPlainTextEdit &)> change;
    };
    const Step steps[] = {
        {"short text", [](QPlainTextEdit &m) { m.setPlainText("Ein flaggermus"); }},
        {"long text", [](QPlainTextEdit &m) { m.setPlainText(QString("linje\n").repeated(40)); }},
        {"scrolled", [](QPlainTextEdit &m) { m.verticalScrollBar()->setValue(7); }},
        {"disabled", [](QPlainTextEdit &m) { m.setEnabled(false); }},
        {"taller", [](QPlainTextEdit &m) { m.resize(240, 260); }},
        {"taller by less than a line", [](QPlainTextEdit &m) { m.resize(240, 264); }},
        {"another palette",
         [](QPlainTextEdit &m) {
             QPalette palette = m.palette();
             palette.setColor(QPalette::Window, Qt::darkCyan);
             palette.setColor(QPalette::Button, Qt::yellow);
             m.setPalette(palette);
         }},
        {"enabled, short again",
         [](QPlainTextEdit &m) {
             m.setEnabled(true);
             m.setPlainText("Her er vingene");
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change(plain);
        step.change(kept);
        const QImage expected = plain.grab().toImage();
        const QImage shown = kept.grab().toImage();
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected);
        EXPECT_TRUE(kept.grab().toImage() == expected) << "shown again from the picture";
    }
}

} // namespace
