#pragma once

class QMenu;
class QToolBar;
class QToolButton;

// A toolbar that does not lie in a main window's toolbar area cannot unfold: its "»"
// button only toggles. These toolbars get a "»" button that opens a menu of the
// entries the toolbar has no room for: a command as itself, a button with a submenu
// as a submenu of its command and its entries.
void ShowOverflowAsMenu(QToolBar *toolbar);

// The toolbar's "»" button (shown only while entries do not fit), and its menu when
// ShowOverflowAsMenu gave it one.
QToolButton *OverflowButton(const QToolBar *toolbar);
QMenu *OverflowMenu(const QToolBar *toolbar);
