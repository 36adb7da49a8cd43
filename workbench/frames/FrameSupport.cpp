#include "workbench/frames/FrameSupport.h"

#include "core/itemlists/ItemLists.h"
#include "kit/controls/ControlFonts.h"

#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

// The application's style, with a scroll bar drawn once per look: its picture is
// painted on the window's colour, so that showing it again copies opaque pixels.
class TScrollBarPictureStyle : public QProxyStyle
{
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QString look = LookOf(*bar, ratio);
        if (look != FLook) {
            FPicture = QPixmap(bar->rect.size() * ratio);
            FPicture.setDevicePixelRatio(ratio);
            FPicture.fill(bar->palette.window().color());
            QPainter picturePainter(&FPicture);
            QStyleOptionSlider atOrigin = *bar;
            atOrigin.rect.moveTo(0, 0);
            QProxyStyle::drawComplexControl(control, &atOrigin, &picturePainter, widget);
            FLook = look;
        }
        painter->drawPixmap(bar->rect.topLeft(), FPicture);
    }

private:
    mutable QString FLook;
    mutable QPixmap FPicture;

    static QString LookOf(const QStyleOptionSlider &bar, qreal ratio)
    {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
            .arg(bar.rect.width())
            .arg(bar.rect.height())
            .arg(ratio)
            .arg(int(bar.state))
            .arg(int(bar.activeSubControls))
            .arg(bar.minimum)
            .arg(bar.maximum)
            .arg(bar.sliderPosition)
            .arg(bar.pageStep)
            .arg(int(bar.orientation))
            .arg(bar.palette.cacheKey());
    }
};

} // namespace

// Resources of a static library are registered on first use.
QString FramesTranslationTable(const QString &name)
{
    Q_INIT_RESOURCE(FramesTranslations);
    return QStringLiteral(":/translations/%1.tsv").arg(name);
}

void SetFrameFont(QWidget &frame)
{
    QFont font = frame.font();
    SetFontFamilyWhenInstalled(font, QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    frame.setFont(font);
}

QString MemoText(const QPlainTextEdit *memo)
{
    return memo->toPlainText().replace(u'\n', ItemLineBreak);
}

void SetMemoText(QPlainTextEdit *memo, const QString &text)
{
    QString plain = text;
    plain.replace(ItemLineBreak, QStringLiteral("\n")).replace(u'\r', u'\n');
    memo->setPlainText(plain);
}

void KeepScrollBarPicture(QAbstractScrollArea &area)
{
    QScrollBar *bar = area.verticalScrollBar();
    auto *style = new TScrollBarPictureStyle;
    style->setParent(bar);
    bar->setStyle(style);
}
