/*
 * Makes tab titles and combo box items follow values that a translation can set. Event filters,
 * each parented to the widget it serves so they go with it, react to a page's title change or to a
 * change of the combo's "Items" dynamic property. Each installer first applies the current state
 * once, so the filter only has to follow later changes.
 */
#include "kit/controls/TranslatedWidgets.h"

#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QTabWidget>

namespace {

const char ItemsProperty[] = "Items";

class TPageTitleWatcher : public QObject
{
public:
    explicit TPageTitleWatcher(QTabWidget *pages) : QObject(pages), FPages(pages) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only pages known to the tab widget are retitled; indexOf gives -1 for a page that has
        // been taken out of it.
        if (event->type() == QEvent::WindowTitleChange) {
            auto *page = static_cast<QWidget *>(watched);
            const int index = FPages->indexOf(page);
            if (index >= 0)
                FPages->setTabText(index, page->windowTitle());
        }
        // The event is never consumed: the page still gets its title change.
        return false;
    }

private:
    QTabWidget *FPages;
};

class TComboItemsWatcher : public QObject
{
public:
    explicit TComboItemsWatcher(QComboBox *combo) : QObject(combo), FCombo(combo) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the combo's own "Items" property counts; other dynamic properties pass untouched.
        if (watched == FCombo && event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == ItemsProperty)
            ApplyItems();
        return false;
    }

    void ApplyItems()
    {
        const int index = FCombo->currentIndex();
        const QStringList items = FCombo->property(ItemsProperty).toString().split(QLatin1Char('\n'));
        FCombo->clear();
        FCombo->addItems(items);
        // The old index is kept where the new list still reaches it: index 3 with a new list of
        // two items gives min(3, 1) = 1, and -1 stays -1.
        FCombo->setCurrentIndex(std::min(index, int(FCombo->count()) - 1));
    }

private:
    QComboBox *FCombo;
};

} // namespace

void TabTitlesFollowPages(QTabWidget *pages)
{
    auto *watcher = new TPageTitleWatcher(pages);
    // Only the pages present now get the filter; a page with an empty title keeps its current tab
    // text.
    for (int i = 0; i < pages->count(); ++i) {
        QWidget *page = pages->widget(i);
        page->installEventFilter(watcher);
        if (!page->windowTitle().isEmpty())
            pages->setTabText(i, page->windowTitle());
    }
}

void ComboItemsFollowProperty(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The property is set before the filter is installed, so this first write does not rebuild the
    // items it was just made from.
    combo->setProperty(ItemsProperty, items.join(QLatin1Char('\n')));
    combo->installEventFilter(new TComboItemsWatcher(combo));
}
