#pragma once

#include "core/rodefs/RoDefs.h"

#include <QPixmap>

// The small pictures of the frames, drawn in code: the 11 x 11 black arrow glyphs of
// the card navigator and the post-Rorschach pager, and the 10 x 10 markers of the card
// frame's grid. Their backgrounds are clear.

QPixmap BackGlyph();    // a triangle pointing left
QPixmap ForwardGlyph(); // a triangle pointing right
QPixmap FirstGlyph();   // a bar and a triangle pointing left
QPixmap LastGlyph();    // a triangle pointing right and a bar
QPixmap SelectGlyph();  // a triangle pointing down

// The marker of a comment (a navy exclamation mark), an additional response (a green
// plus) or a withdrawn response (a maroon division sign); inverted, each in the
// opposite colour for a selected row. Any other kind has none (a null picture).
QPixmap ResponseMarker(TResponseType responseType, bool inverted = false);
