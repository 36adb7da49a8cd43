#include "workbench/frames/CardNavigator.h"

#include "kit/controls/ControlFonts.h"
#include "workbench/frames/FrameGlyphs.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

TCardNavigator::TCardNavigator(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CardNavigator"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    resize(100, 55);

    FCardText = new QLabel(QStringLiteral("I"), this);
    FCardText->setObjectName(QStringLiteral("CardText"));
    FCardText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FCardText->setAlignment(Qt::AlignCenter);
    FCardText->setAutoFillBackground(true);
    QPalette palette = FCardText->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    FCardText->setPalette(palette);
    QFont font = FCardText->font();
    SetFontFamilyWhenInstalled(font, QStringLiteral("Times New Roman"));
    font.setBold(true);
    // Setting a pixel size leaves pointSize() at -1, so FontSize has to convert it through the
    // label's DPI.
    font.setPixelSize(29);
    FCardText->setFont(font);

    FBackButton = AddButton(QStringLiteral("BackButton"), BackGlyph());
    FForwardButton = AddButton(QStringLiteral("ForwardButton"), ForwardGlyph());
    FFirstButton = AddButton(QStringLiteral("FirstButton"), FirstGlyph());
    FLastButton = AddButton(QStringLiteral("LastButton"), LastGlyph());
    FSelectButton = AddButton(QStringLiteral("SelectButton"), SelectGlyph());

    // The numeral and the side buttons take the height; the lower row stays 17 high.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(1, 2, 1, 1);
    layout->setSpacing(0);
    // Row 0 holds back, numeral and forward; row 1 holds first, select and last. Row 0 and column
    // 1 take all extra space, so the numeral grows with the frame.
    layout->addWidget(FBackButton, 0, 0);
    layout->addWidget(FCardText, 0, 1);
    layout->addWidget(FForwardButton, 0, 2);
    layout->addWidget(FFirstButton, 1, 0);
    layout->addWidget(FSelectButton, 1, 1);
    layout->addWidget(FLastButton, 1, 2);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // The side columns stay 15 pixels wide and the lower row 17 high; the minimums below keep the
    // other cells from shrinking under 17 pixels.
    for (QToolButton *side : {FBackButton, FForwardButton, FFirstButton, FLastButton})
        side->setFixedWidth(15);
    for (QToolButton *lower : {FFirstButton, FSelectButton, FLastButton})
        lower->setFixedHeight(17);
    FBackButton->setMinimumHeight(17);
    FForwardButton->setMinimumHeight(17);
    FSelectButton->setMinimumWidth(17);
    FCardText->setMinimumSize(17, 17);

    connect(FBackButton, &QToolButton::clicked, this, &TCardNavigator::BackButtonClick);
    connect(FForwardButton, &QToolButton::clicked, this, &TCardNavigator::ForwardButtonClick);
    connect(FFirstButton, &QToolButton::clicked, this, [this] { SetCard(TCards::I); });
    connect(FLastButton, &QToolButton::clicked, this, [this] { SetCard(TCards::X); });
    // The menu drops below the select button, aligned with the navigator's left edge: x comes from
    // the navigator's origin, y from the select button's bottom edge.
    connect(FSelectButton, &QToolButton::clicked, this, [this] {
        PopupCardMenu(QPoint(mapToGlobal(QPoint(0, 0)).x(),
                             FSelectButton->mapToGlobal(QPoint(0, FSelectButton->height())).y()));
    });
    // A right click on the select button opens the same menu under the mouse.
    FSelectButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FSelectButton, &QToolButton::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupCardMenu(FSelectButton->mapToGlobal(pos)); });

    BuildCardMenu();
    ResetNavigator();
}

// The icon keeps the glyph's own size. NoFocus keeps a click from taking the keyboard focus away
// from other controls. The expanding policy lets the grid layout size the button.
QToolButton *TCardNavigator::AddButton(const QString &name, const QPixmap &glyph)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(glyph));
    button->setIconSize(glyph.size());
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

// There is one item per card, 1 to CardCount, titled by CardToStr. Triggering an item feeds its
// text back through SetCardStr, so it relies on StrToCard reading back what CardToStr wrote.
void TCardNavigator::BuildCardMenu()
{
    FCardMenu = new QMenu(this);
    FCardMenu->setObjectName(QStringLiteral("CardMenu"));
    for (int number = 1; number <= CardCount; ++number) {
        QAction *item = FCardMenu->addAction(CardToStr(TCards(number)));
        connect(item, &QAction::triggered, this, [this, item] { SetCardStr(item->text()); });
    }
}

void TCardNavigator::PopupCardMenu(const QPoint &globalPos)
{
    FCardMenu->popup(globalPos);
}

// All four arrows are enabled first, then the two that lead past an end are disabled. On O all
// four stay enabled. OnCardChange is raised even when the card did not change.
void TCardNavigator::SetCard(TCards value)
{
    FCard = value;
    ShowCard();
    EnableArrowButtons(true);
    if (FCard == TCards::I) {
        FBackButton->setEnabled(false);
        FFirstButton->setEnabled(false);
    } else if (FCard == TCards::X) {
        FForwardButton->setEnabled(false);
        FLastButton->setEnabled(false);
    }
    if (OnCardChange)
        OnCardChange(this);
}

void TCardNavigator::SetCardNo(int value)
{
    // Numbers outside 1 to CardCount fall back to O; for example 0 and 11 both write card O.
    SetCard(value >= 1 && value <= CardCount ? TCards(value) : TCards::O);
}

void TCardNavigator::SetCardStr(const QString &value)
{
    SetCard(StrToCard(value));
}

// When only a pixel size is set, it is converted to points. For example, 29 pixels at 96 dpi give
// 29 * 72 / 96 = 21.75, rounded to 22.
int TCardNavigator::FontSize() const
{
    const QFont font = FCardText->font();
    if (font.pointSize() > 0)
        return font.pointSize();
    return qRound(font.pixelSize() * 72.0 / FCardText->logicalDpiY());
}

// Setting a point size replaces the pixel size set in the constructor.
void TCardNavigator::SetFontSize(int value)
{
    QFont font = FCardText->font();
    font.setPointSize(value);
    FCardText->setFont(font);
}

void TCardNavigator::NextCard()
{
    // With ten cards: O (0) gives 0 % 10 + 1 = 1, X (10) gives 1, and III (3) gives 4.
    SetCardNo(CardNo() % CardCount + 1);
}

void TCardNavigator::PriorCard()
{
    // O (0) and I (1) both lead to CardCount; any other card leads to the one below it.
    SetCardNo(CardNo() <= 1 ? CardCount : CardNo() - 1);
}

void TCardNavigator::ResetNavigator()
{
    // FCard is assigned directly instead of through SetCard, so OnCardChange stays silent.
    FCard = TCards::O;
    ShowCard();
    EnableArrowButtons(true);
}

void TCardNavigator::ShowCard()
{
    FCardText->setText(CardStr());
}

void TCardNavigator::EnableArrowButtons(bool enabled)
{
    for (QToolButton *button : {FBackButton, FForwardButton, FFirstButton, FLastButton})
        button->setEnabled(enabled);
}

// From O the back arrow goes to I. The arrow is disabled on I, so otherwise it lands between 1 and
// 9.
void TCardNavigator::BackButtonClick()
{
    SetCardNo(FCard == TCards::O ? 1 : CardNo() - 1);
}

void TCardNavigator::ForwardButtonClick()
{
    // From O the forward arrow also goes to I; it is disabled on X, so CardNo() + 1 stays within
    // range.
    SetCardNo(FCard == TCards::O ? 1 : CardNo() + 1);
}
