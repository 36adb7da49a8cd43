#pragma once

#include <QFont>
#include <QString>

// The Windows fonts that forms ask for ("Verdana", "MS Sans Serif" ...) are mostly
// absent on the desktop: the font takes the family only when it is installed and
// otherwise keeps its own, the desktop's default, never a font without the glyphs.
void SetFontFamilyWhenInstalled(QFont &font, const QString &family);
