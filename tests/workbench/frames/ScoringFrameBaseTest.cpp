/*
 * Tests the shared scoring-frame base in two ways: through a small probe frame built here directly
 * on TCustomScoringFrame, and through the full 2.0 frame that the fixture provides. The probe
 * tests cover score registration, category lookup and the handling of unknown score names, and
 * MessageOf turns each raised Exception into its message text for comparison. The fixture tests
 * drive SetMode, SetScoringText and the free scoring field, then read back the display, the
 * category lines, the enabled state and the OnChange count. Each probe test loads the translation
 * resource first, because the probe's constructor names a ":/translations" table.
 */
#include "workbench/frames/RoScoringFrameUnit.h"

#include "tests/workbench/frames/ScoringFrameFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSplitter>

#include <gtest/gtest.h>

// The frames' translation table is a resource of their library.
static void LoadFrameTexts()
{
    // Registers the compiled resource so that the ":/translations" path the probe frame names can
    // be read; each probe test calls it before it builds a frame.
    Q_INIT_RESOURCE(FramesTranslations);
}

namespace {

using ZerTest::TScoringFrameFixture;

// A frame of one category whose box holds the codes "X" and "Y" with a gap between,
// registering its codes at the positions given. It records the names it did not find.
class TProbeScoringFrame : public TCustomScoringFrame
{
public:
    // Each position given registers one more score control in the single box. The test below shows
    // that positions 0 and 1 succeed and 2 raises, so the empty middle item takes no position.
    explicit TProbeScoringFrame(std::initializer_list<quint8> positions)
        : TCustomScoringFrame(QStringLiteral(":/translations/ZERv20ScoringFrame.tsv"), nullptr)
    {
        // CategoryPanel() becomes the box's Qt parent, which owns the box, so the test never
        // deletes it.
        auto *box = new TCategoryBox(CategoryPanel());
        box->SetItems({"X", "", "Y"});
        // The category line is read from the box's current text through this callback, so whatever
        // the box shows becomes the one scoring line.
        AddCategory(box, {"Probe", "ProbeShort", 0, true, false}, [box](QString &text) { text = box->Text(); });
        for (quint8 position : positions)
            AddScore({"Probe", "Probe", 0, position, 0}, box, {});
    }

    // The probe has no enabling rules. Its default and empty texts are both a single CRLF: one
    // empty line for its one category.
    void UpdateEnabledScores() override {}
    QString GetDefaultScoringText() const override { return "\r\n"; }
    QString GetEmptyScoringText() const override { return "\r\n"; }

    // Holds, in call order, every name passed to ScoreNotFound. Duplicates are kept, so the tests
    // can count the reports.
    QStringList NotFound;

protected:
    // Card changes are ignored and PrepareScoring returns the text unchanged, so parsing sees the
    // raw input.
    void CardChanged(TCards) override {}
    QString PrepareScoring(const QString &text) const override { return text; }
    // Called by the base for a name it cannot resolve; the probe only records the name.
    void ScoreNotFound(const QString &name) override { NotFound << name; }
};

// Runs action and returns the message of the Exception it raises as a std::string, or the marker
// "(nothing raised)". Exceptions of any other type pass through.
std::string MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.Message().toStdString();
    }
    return "(nothing raised)";
}

// Registering at a position the box lacks raises from AddScore, and asking for a category number
// outside the one category, in either direction, raises "Category no. N invalid".
TEST(ScoringFrameBase, RegistrationOutsideTheBoxAndAnUnknownCategoryNumberFail)
{
    LoadFrameTexts();
    // The frame is built and destroyed inside the lambda, so an exception from the constructor is
    // caught by MessageOf.
    EXPECT_EQ(MessageOf([] { TProbeScoringFrame frame({0, 1}); }), "(nothing raised)");
    EXPECT_EQ(MessageOf([] { TProbeScoringFrame frame({2}); }), "Control index out of range (2)\r\nFunc: AddScore\r\n");
    TProbeScoringFrame frame({0, 1});
    EXPECT_EQ(frame.GetCategory(0)->CategoryName(), "Probe");
    EXPECT_EQ(MessageOf([&frame] { frame.GetCategory(1); }), "Category no. 1 invalid\r\n");
    EXPECT_EQ(MessageOf([&frame] { frame.GetCategory(-1); }), "Category no. -1 invalid\r\n");
}

// A name that matches no score goes to ScoreNotFound once per call and then reads as unchecked,
// disabled and empty; commands on it do nothing else.
TEST(ScoringFrameBase, UnknownNamesReachScoreNotFoundAndReadAsUnchecked)
{
    LoadFrameTexts();
    TProbeScoringFrame frame({0, 1});
    frame.SetMode(2);
    // Parsing "X Z" checks X and reports the token Z it cannot place.
    frame.ParseScoring("X Z");
    EXPECT_EQ(frame.NotFound, QStringList({"Z"}));
    EXPECT_TRUE(frame.IsScoreChecked("X"));
    EXPECT_EQ(frame.GetScoreText("X"), "X");
    EXPECT_EQ(frame.GetScoreText("Y"), "");
    EXPECT_FALSE(frame.IsScoreChecked("Q"));
    EXPECT_FALSE(frame.IsScoreEnabled("R"));
    EXPECT_EQ(frame.GetScoreText("S"), "");
    frame.EnableScore("T", true);
    frame.UncheckScore("U");
    // The empty name produces no report: the expected list below holds no empty entry after
    // IsScoreChecked("") and CheckScore("").
    EXPECT_FALSE(frame.IsScoreChecked(""));
    frame.CheckScore("", true);
    EXPECT_EQ(frame.NotFound, QStringList({"Z", "Q", "R", "S", "T", "U"}));
    // FindScore raises instead of reporting, and the message is just the name asked for.
    EXPECT_EQ(MessageOf([&frame] { frame.FindScore("V"); }), "V");
}

// Mode 0 clears everything and disables all boxes and the free field; mode 1 enables only the free
// field; mode 2 enables scoring. Switching modes never fires OnChange.
TEST(ScoringFrameBase, ModesSwitchTheBoxesTheDisplayAndTheFreeScoringField)
{
    TScoringFrameFixture fixture;
    auto *field = fixture.Frame.findChild<QLineEdit *>("FreeScoringEdit");
    fixture.Frame.ShowFreeScoring(true);
    fixture.Frame.SetScoringText("W F Gd A");
    fixture.Frame.SetFreeScoringText("note");
    // The one change comes from SetFreeScoringText; the later test shows that SetScoringText
    // reports nothing.
    EXPECT_EQ(fixture.Changes, 1);

    fixture.Frame.SetMode(0);
    EXPECT_EQ(fixture.Frame.EntryMode(), 0);
    EXPECT_EQ(fixture.Display(), "");
    // Six slashes join seven empty category lines: mode 0 empties even the default F.
    EXPECT_EQ(fixture.Lines(), "//////");
    EXPECT_EQ(fixture.Checked(), "");
    for (int no = 0; no < fixture.Frame.CategoryCount(); ++no)
        EXPECT_FALSE(fixture.Frame.GetCategory(no)->isEnabled()) << no;
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->isEnabled());

    fixture.Frame.SetMode(1);
    EXPECT_EQ(fixture.Frame.EntryMode(), 1);
    EXPECT_FALSE(fixture.Frame.GetCategory(0)->isEnabled());
    EXPECT_TRUE(field->isEnabled());

    // An unknown mode number is ignored, and the previous mode stays.
    fixture.Frame.SetMode(7);
    EXPECT_EQ(fixture.Frame.EntryMode(), 1);

    fixture.Frame.SetMode(2);
    // Mode 2 reads back as entry mode 3, and re-entering it restores the default scoring with only
    // F checked.
    EXPECT_EQ(fixture.Frame.EntryMode(), 3);
    EXPECT_EQ(fixture.Display(), "F");
    EXPECT_EQ(fixture.Checked(), "F");
    EXPECT_EQ(fixture.Disabled(), "S FC CF C Absd Absd÷ P Ag Cop");
    EXPECT_TRUE(field->isEnabled());
    EXPECT_EQ(fixture.Changes, 1);
}

// The display turns the incomplete colour while a needed category has no code. "W F Gd" has no
// contents, so it shows red until H is clicked, and clicking H again unchecks it.
TEST(ScoringFrameBase, TheDisplayTurnsRedWhileANeededCategoryIsEmpty)
{
    TScoringFrameFixture fixture;
    const QColor plain = fixture.Frame.palette().color(QPalette::WindowText);
    fixture.Frame.SetScoringText("W F Gd");
    EXPECT_EQ(fixture.DisplayColor(), QColor(Qt::red));
    fixture.Click("H");
    // The display joins the codes of different categories with two blanks.
    EXPECT_EQ(fixture.Display(), "W  F  Gd  H");
    EXPECT_EQ(fixture.DisplayColor(), plain);
    fixture.Click("H");
    EXPECT_EQ(fixture.DisplayColor(), QColor(Qt::red));
    // Each of the two clicks changed the scoring, so two reports; SetScoringText added none.
    EXPECT_EQ(fixture.Changes, 2);

    // A custom incomplete colour replaces red, and it shows at once for the empty scoring.
    fixture.Frame.SetIncompleteColor(Qt::blue);
    fixture.Frame.SetScoringText("");
    EXPECT_EQ(fixture.DisplayColor(), QColor(Qt::blue));
}

// The free field sits in a splitter beside the scoring panel. It changes layout and fires OnChange
// per edit, but it never enters the scoring lines.
TEST(ScoringFrameBase, TheFreeScoringFieldIsAScratchFieldThatReportsEdits)
{
    TScoringFrameFixture fixture;
    fixture.Frame.resize(630, 246);
    auto *splitter = fixture.Frame.findChild<QSplitter *>("ScoringSplitter");
    auto *field = fixture.Frame.findChild<QLineEdit *>("FreeScoringEdit");
    auto *panel = fixture.Frame.findChild<QLabel *>("ScoringPanel");
    EXPECT_FALSE(fixture.Frame.FreeScoringShown());
    // Hidden, the field leaves the panel as wide as the top panel, and the splitter handle cannot
    // be dragged.
    EXPECT_EQ(panel->width(), fixture.Frame.findChild<QWidget *>("TopPanel")->width());
    EXPECT_FALSE(splitter->handle(1)->isEnabled());

    fixture.Frame.ShowFreeScoring(true);
    // Shown, the panel takes 65 % of the width: int(630 * 0.65) = int(409.5) = 409 px.
    EXPECT_EQ(panel->width(), int(630 * 0.65));
    EXPECT_TRUE(splitter->handle(1)->isEnabled());
    EXPECT_TRUE(field->isEnabled());
    QTest::keyClicks(field, "ab");
    // Each typed key is one edit, so "ab" gives two reports.
    EXPECT_EQ(fixture.Changes, 2);
    EXPECT_EQ(fixture.Frame.GetScoringLines(), fixture.Frame.GetDefaultScoringText());

    fixture.Frame.SetScoringText("W F Gd A");
    // Setting a scoring clears the free text without reporting the change.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(fixture.Changes, 2);

    // In mode 0, showing the field keeps it disabled; hiding it gives the panel the full 630 px
    // again.
    fixture.Frame.SetMode(0);
    fixture.Frame.ShowFreeScoring(true);
    EXPECT_FALSE(field->isEnabled());
    fixture.Frame.ShowFreeScoring(false);
    EXPECT_EQ(panel->width(), 630);
    EXPECT_FALSE(field->isEnabled());
}

} // namespace
