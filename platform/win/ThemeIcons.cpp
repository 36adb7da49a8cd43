/*
 * Picks an action's icon from the desktop theme, falling back to the style's standard picture.
 */
#include "platform/win/ThemeIcons.h"

#include <QApplication>

QIcon ActionIcon(const QString &themeName, QStyle::StandardPixmap fallback)
{
    // SP_CustomBase is the default meaning no style picture, so an empty theme icon is returned.
    if (QIcon::hasThemeIcon(themeName) || fallback == QStyle::SP_CustomBase)
        return QIcon::fromTheme(themeName);
    return QApplication::style()->standardIcon(fallback);
}
