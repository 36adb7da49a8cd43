#include "workbench/frames/FrameGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int GlyphSize = 11;
constexpr int MarkerSize = 10;

// An 11 x 11 black glyph: a triangle and, when barX is not negative, a bar two pixels
// wide at that column.
QPixmap Glyph(const QPolygon &triangle, int barX = -1)
{
    QImage image(GlyphSize, GlyphSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle);
    if (barX >= 0)
        painter.fillRect(barX, 1, 2, 9, Qt::black);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap Mirrored(const QPixmap &glyph)
{
    return QPixmap::fromImage(glyph.toImage().mirrored(true, false));
}

const QPolygon LeftTriangle({{7, 1}, {7, 9}, {3, 5}});
const QPolygon LeftTriangleAfterBar({{8, 1}, {8, 9}, {4, 5}});
const QPolygon DownTriangle({{1, 3}, {9, 3}, {5, 7}});

// The colour of a marker; its inverse shows on the highlight of a selected row.
QColor MarkerColor(TResponseType responseType, bool inverted)
{
    QColor color;
    switch (responseType) {
    case rtComment:
        color = QColor(0, 0, 0x80); // navy
        break;
    case rtAdditional:
        color = QColor(0, 0x80, 0); // green
        break;
    default:
        color = QColor(0x80, 0, 0); // maroon
        break;
    }
    return inverted ? QColor(255 - color.red(), 255 - color.green(), 255 - color.blue()) : color;
}

void PaintMarker(QPainter &painter, TResponseType responseType)
{
    switch (responseType) {
    case rtComment: // a bar and a dot below it
        painter.fillRect(4, 0, 2, 7, painter.brush());
        painter.fillRect(4, 8, 2, 2, painter.brush());
        break;
    case rtAdditional: // a cross of two bars
        painter.fillRect(4, 1, 2, 8, painter.brush());
        painter.fillRect(1, 4, 8, 2, painter.brush());
        break;
    default: // a bar between two dots
        painter.fillRect(1, 4, 8, 2, painter.brush());
        painter.fillRect(4, 1, 2, 2, painter.brush());
        painter.fillRect(4, 7, 2, 2, painter.brush());
        break;
    }
}

} // namespace

QPixmap BackGlyph()
{
    return Glyph(LeftTriangle);
}

QPixmap ForwardGlyph()
{
    return Mirrored(BackGlyph());
}

QPixmap FirstGlyph()
{
    return Glyph(LeftTriangleAfterBar, 2);
}

QPixmap LastGlyph()
{
    return Mirrored(FirstGlyph());
}

QPixmap SelectGlyph()
{
    return Glyph(DownTriangle);
}

QPixmap ResponseMarker(TResponseType responseType, bool inverted)
{
    if (responseType != rtComment && responseType != rtAdditional && responseType != rtWithdrawn)
        return QPixmap();
    QImage image(MarkerSize, MarkerSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(MarkerColor(responseType, inverted));
    PaintMarker(painter, responseType);
    painter.end();
    return QPixmap::fromImage(image);
}
