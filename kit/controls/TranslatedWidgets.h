#pragma once

class QComboBox;
class QTabWidget;

// Qt widgets whose texts are no property of a widget of their own, made translatable
// by the property texts of a form's table:
//
// The title of each page of the tab widget follows the page's windowTitle
// ("GeneralSheet.windowTitle<TAB>General...").
void TabTitlesFollowPages(QTabWidget *pages);

// The combo box gets the dynamic property "Items" (its items, one a line); every later
// value of it becomes its items, the chosen index kept
// ("ScoringViewComboBox.Items<TAB>(Last selection)\nScoring list...").
void ComboItemsFollowProperty(QComboBox *combo);
