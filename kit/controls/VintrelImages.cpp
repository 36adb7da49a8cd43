/*
 * Draws the 16-by-16 pictures of the check items and keeps each one once drawn. VintrelBitmap
 * looks a name up in its static cache and, on a miss, calls DrawBitmap. DrawBitmap sends the four
 * box names to BoxImage and matches any other name against ImageTypeName of every TImageType key.
 * A match goes through MarkLook, which gives a shape and colour, to MarkImage. An unknown name
 * yields a transparent picture, and that picture is cached too. DisabledMark draws the same shapes
 * in grey with a cache of its own, and ShadingPattern builds an uncached checker pattern.
 */
#include "kit/controls/VintrelImages.h"

#include <QHash>
#include <QMetaEnum>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int ImageSize = 16;

enum class TMarkShape { Circle, Cross, FatCross, Hook, FatHook };

QPixmap EmptyImage()
{
    // A new QPixmap's pixels are undefined, so it is filled transparent before anything is drawn
    // on it.
    QPixmap image(ImageSize, ImageSize);
    image.fill(Qt::transparent);
    return image;
}

// A white (enabled) or grey (disabled) square of 13 pixels, sunken in 3-D or with a flat
// grey border.
QPixmap BoxImage(bool flat, bool enabled)
{
    QPixmap image = EmptyImage();
    QPainter painter(&image);
    // Pixels 1 to 13 each way, which leaves a transparent margin of one pixel at the top and left
    // and two at the bottom and right.
    const QRect box(1, 1, 13, 13);
    painter.fillRect(box, enabled ? QColor(Qt::white) : QColor(0xD4, 0xD0, 0xC8));
    if (flat) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // With a one-pixel pen, drawRect covers a rectangle one pixel wider and taller than the
        // one it is given, so shrinking it keeps the border on pixels 1 to 13, over the fill.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        return image;
    }
    const QColor shadow(0x80, 0x80, 0x80), dark(0x40, 0x40, 0x40), light(0xD4, 0xD0, 0xC8), white(Qt::white);
    // Sunken look: the outer top and left edges are shadow with dark inside them, and the outer
    // bottom and right edges are white with light inside them.
    painter.setPen(shadow);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(-1, 1));
    painter.drawLine(box.topLeft() + QPoint(1, 1), box.bottomLeft() + QPoint(1, -1));
    painter.setPen(white);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.setPen(light);
    painter.drawLine(box.bottomLeft() + QPoint(1, -1), box.bottomRight() + QPoint(-1, -1));
    painter.drawLine(box.topRight() + QPoint(-1, 1), box.bottomRight() + QPoint(-1, -1));
    return image;
}

QPixmap MarkImage(TMarkShape shape, const QColor &colour)
{
    QPixmap image = EmptyImage();
    QPainter painter(&image);
    // The mark coordinates are fractional, so the strokes are smoothed rather than snapped to
    // pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    const bool fat = shape == TMarkShape::FatCross || shape == TMarkShape::FatHook;
    // The fat shapes differ from the plain ones only by this wider pen; the caps and joins are
    // round so the line ends are not square.
    painter.setPen(QPen(colour, fat ? 2.6 : 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (shape) {
    case TMarkShape::Circle:
        painter.setBrush(colour);
        // A filled disc of radius 3 around the picture's centre pixel.
        painter.drawEllipse(QPointF(7.5, 7.5), 3.0, 3.0);
        break;
    case TMarkShape::Cross:
    case TMarkShape::FatCross:
        // The ends lie on pixel centres, so the cross is symmetric about the centre.
        painter.drawLine(QPointF(4.5, 4.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 4.5), QPointF(4.5, 10.5));
        break;
    case TMarkShape::Hook:
    case TMarkShape::FatHook: {
        QPainterPath hook;
        hook.moveTo(4.0, 7.5);
        hook.lineTo(6.5, 10.5);
        hook.lineTo(11.5, 4.0);
        painter.drawPath(hook);
        break;
    }
    }
    return image;
}

struct TMarkLook
{
    TMarkShape Shape;
    QColor Colour;
};

TMarkLook MarkLook(TImageType type)
{
    const QColor black(Qt::black), blue(0x00, 0x00, 0xC0), green(0x00, 0x80, 0x00), red(0xC0, 0x00, 0x00);
    switch (type) {
    case itCircleBlack: return {TMarkShape::Circle, black};
    case itCircleBlue: return {TMarkShape::Circle, blue};
    case itCircleGreen: return {TMarkShape::Circle, green};
    case itCrossBlack: return {TMarkShape::Cross, black};
    case itCrossBlue: return {TMarkShape::Cross, blue};
    case itCrossGreen: return {TMarkShape::Cross, green};
    case itFatCrossRed: return {TMarkShape::FatCross, red};
    case itFatCrossBlue: return {TMarkShape::FatCross, blue};
    case itFatCrossGreen: return {TMarkShape::FatCross, green};
    case itHookBlack: return {TMarkShape::Hook, black};
    case itHookBlue: return {TMarkShape::Hook, blue};
    case itHookGreen: return {TMarkShape::Hook, green};
    case itFatHookRed: return {TMarkShape::FatHook, red};
    case itFatHookBlue: return {TMarkShape::FatHook, blue};
    case itFatHookGreen: return {TMarkShape::FatHook, green};
    }
    // Reached only for a value that none of the cases names, which then draws a green hook.
    return {TMarkShape::Hook, green};
}

QPixmap DrawBitmap(const QString &name)
{
    // The flag for "flat" comes from the suffix, and "enabled" is true only for the BLANK names.
    // "ENABLEDFLAT", for example, gives a grey box with a flat border.
    if (name == QLatin1String("BLANK") || name == QLatin1String("BLANKFLAT")
        || name == QLatin1String("ENABLED") || name == QLatin1String("ENABLEDFLAT"))
        return BoxImage(name.endsWith(QLatin1String("FLAT")), name.startsWith(QLatin1String("BLANK")));
    // A linear search over every key of the enum, which runs only on a cache miss.
    const QMetaEnum types = QMetaEnum::fromType<TImageType>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = TImageType(types.value(i));
        if (ImageTypeName(type) == name) {
            const TMarkLook look = MarkLook(type);
            return MarkImage(look.Shape, look.Colour);
        }
    }
    return EmptyImage();
}

} // namespace

QPixmap VintrelBitmap(const QString &name)
{
    // A static cache that is never emptied: each distinct name ever asked for, unknown ones
    // included, keeps one entry.
    static QHash<QString, QPixmap> cache;
    auto found = cache.constFind(name);
    if (found == cache.constEnd())
        found = cache.insert(name, DrawBitmap(name));
    return *found;
}

QString ImageTypeName(TImageType type)
{
    // valueToKey gives, for example, "itHookBlue". mid(2) drops the two-letter prefix, and toUpper
    // gives "HOOKBLUE", the name that DrawBitmap matches.
    return QString::fromLatin1(QMetaEnum::fromType<TImageType>().valueToKey(type)).mid(2).toUpper();
}

QPixmap DisabledMark(TImageType type)
{
    // The cache is keyed by the enum's integer value and is separate from the named cache, because
    // these marks are grey.
    static QHash<int, QPixmap> cache;
    auto found = cache.constFind(type);
    if (found == cache.constEnd())
        found = cache.insert(type, MarkImage(MarkLook(type).Shape, QColor(0x80, 0x80, 0x80)));
    return *found;
}

QPixmap ShadingPattern(const QColor &colour, const QColor &highlight)
{
    // RGB32 has no alpha, so the pattern is opaque.
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixelColor(x, y, (x % 2) == (y % 2) ? highlight : colour);
    return QPixmap::fromImage(pattern);
}
