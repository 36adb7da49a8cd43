#pragma once

#include "kit/controls/Vintrel.h"

#include <QPixmap>
#include <QString>

// The pictures of the check items, 16 by 16 pixels with a transparent background, by
// name: the boxes "BLANK" (3-D) and "BLANKFLAT" of an enabled item, "ENABLED" and
// "ENABLEDFLAT" of a disabled one, and the check marks named after their image type in
// capitals without the prefix ("HOOKGREEN", "FATCROSSRED" ...). Drawn once, then shared.
QPixmap VintrelBitmap(const QString &name);

// The resource name of a check mark: itFatHookRed gives "FATHOOKRED".
QString ImageTypeName(TImageType type);

// The check mark in grey, for a disabled checked item.
QPixmap DisabledMark(TImageType type);

// The 8 by 8 checker pattern of the shading hot-track style: button-highlight pixels
// where the column and the row parity agree, the colour elsewhere.
QPixmap ShadingPattern(const QColor &colour, const QColor &highlight);
