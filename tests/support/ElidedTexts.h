#pragma once

#include <QStringList>

class QWidget;

namespace ZerTest {

// The texts that the shown widgets of the window cut off: the text of each label,
// button, check box, group box title, tab, fixed combo box and the suite's own check
// items is measured with the widget's font and compared with the room its widget draws
// it in, and with what its parents leave visible of the widget. A word-wrapped label is
// compared by the height its text needs at its width.
// Each cut text is given as
//   ObjectName "text": needs 93 of 89 pixels
// Hidden widgets (another page, a hidden dialog sheet) are not looked at; show each page
// in turn.
QStringList ElidedTexts(const QWidget *window);

} // namespace ZerTest
