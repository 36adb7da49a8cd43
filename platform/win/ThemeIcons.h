#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>

// The desktop theme's icon of the name, else the style's own picture (loaded only when
// needed); without a picture of the style, the theme's icon even when it is empty.
QIcon ActionIcon(const QString &themeName, QStyle::StandardPixmap fallback = QStyle::SP_CustomBase);
