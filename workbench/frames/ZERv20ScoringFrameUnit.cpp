#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include "platform/translator/Translator.h"
#include "workbench/frames/FrameSupport.h"

#include "ui_ZERv20ScoringFrameUnit.h"

#include <array>

namespace {

// How a category's box lays out its codes: its columns, its kind of choice and the
// positions of the codes after which an empty item (a gap) follows.
struct TBoxLayout
{
    int Columns;
    TControlType Choice;
    std::initializer_list<int> GapsAfter;
};

const std::array<TBoxLayout, ZERCategoryCount> BoxLayouts = {{
    {1, ctSelectOne, {0, 2}},         // W / D Dd / S
    {2, ctCheck, {0, 3}},             // F / M FM m / FC CF C C' c K
    {3, ctSelectOne, {1, 3}},         // Gd Md / Vg ÷ / Absd Absd÷ Amph
    {2, ctCheck, {3, 7, 7, 11, 15}},  // H Hd (H) (Hd) / A Ad (A) (Ad) / / At Bl Sex Fd / Nat Obj Rel SciFi / Id
    {1, ctSelectNone, {}},            // P
    {1, ctCheck, {3, 4}},             // Ag AgC AgPot AgPast / Dys / Cop
    {1, ctCheck, {0, 3, 6}},          // Per / Dv Fab Dr / Incom Fabcom Contam / Alog
}};

constexpr int ScoreControlHeight = 17;
// S is a group of its own in the localization box: it goes with W, D or Dd.
constexpr unsigned SpaceGroupIndex = 2;

// The codes of the category in their order, with the layout's gaps as empty items.
QStringList BoxItems(TZERCategory category)
{
    QStringList items;
    for (const TScoreDefinition &score : ScoreDefinitions) {
        if (score.Category != category)
            continue;
        items << score.Symbol;
        for (int gapAfter : BoxLayouts[category].GapsAfter)
            if (gapAfter == score.Index)
                items << QString();
    }
    return items;
}

} // namespace

TZERv20ScoringFrame::TZERv20ScoringFrame(QWidget *parent)
    : TCustomScoringFrame(FramesTranslationTable(QStringLiteral("ZERv20ScoringFrame")), parent),
      FUi(std::make_unique<Ui::TZERv20ScoringFrame>()),
      FRules(*this)
{
    setObjectName(QStringLiteral("ZERv20ScoringFrame"));
    FUi->setupUi(CategoryPanel());
    SetUpBoxes();
    RegisterScores();
    Translator()->SetLanguage(QStringLiteral("English (US)"));
    SetCard(TCards::I);
    SetMode(0);
}

TZERv20ScoringFrame::~TZERv20ScoringFrame() = default;

void TZERv20ScoringFrame::SetUpBoxes()
{
    const std::array<TCategoryBox *, ZERCategoryCount> boxes = {
        FUi->LocalizationBox, FUi->DeterminantsBox, FUi->OrgLevelBox, FUi->ContentsBox,
        FUi->PopularsBox,     FUi->AffectBox,       FUi->CognDevBox};
    for (const TCategoryDefinition &category : CategoryDefinitions) {
        TCategoryBox *box = boxes[category.Index];
        const TBoxLayout &layout = BoxLayouts[category.Index];
        box->SetColumns(layout.Columns);
        box->SetControlType(layout.Choice);
        box->SetControlHeight(ScoreControlHeight);
        box->SetHotColor(Qt::green);
        box->SetSelectedStyle(slsBold);
        box->SetItems(BoxItems(TZERCategory(category.Index)));
        const auto categoryNo = TZERCategory(category.Index);
        AddCategory(box, category, [this, categoryNo](QString &text) { text = FRules.CategoryText(categoryNo); });
    }
}

void TZERv20ScoringFrame::RegisterScores()
{
    for (int row = 0; row < ScoreDefinitionCount; ++row) {
        const TScoreDefinition &score = ScoreDefinitions[row];
        AddScore(score, GetCategory(score.Category), FRules.ClickProc(TZERv20ScoreRow(row)));
    }
    TScoreControl *space = FindScore(ScoreDefinitions[zsS].Symbol);
    space->SetControlType(ctSelectNone);
    space->SetGroupIndex(SpaceGroupIndex);
}

void TZERv20ScoringFrame::CardChanged(TCards card)
{
    FRules.CardChanged(card);
}

QString TZERv20ScoringFrame::PrepareScoring(const QString &text) const
{
    return TZERv20ScoringRules::PrepareScoring(text);
}

void TZERv20ScoringFrame::UpdateEnabledScores()
{
    FRules.UpdateEnabledScores();
}

QString TZERv20ScoringFrame::GetDefaultScoringText() const
{
    return TZERv20ScoringRules::DefaultScoringText();
}

QString TZERv20ScoringFrame::GetEmptyScoringText() const
{
    return TZERv20ScoringRules::EmptyScoringText();
}
