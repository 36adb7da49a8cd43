/*
 * Checks that a translator relabels tab pages from each page's windowTitle entry and refills a
 * combo box from its Items entry when the language changes. The table is tab-separated: a header
 * row of the code column and language names, then one row per ObjectName.property key, where a
 * literal \n inside a cell separates list lines. TabTitlesFollowPages and ComboItemsFollowProperty
 * are applied before the translator exists, so the first SetLanguage already reaches both widgets.
 */
#include "kit/controls/TranslatedWidgets.h"

#include "platform/translator/Translator.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

const char Table[] = "Code\tEnglish (US)\tNorsk (Bokmål)\n"
                     "FirstPage.windowTitle\tGeneral\tGenerelt\n"
                     "SecondPage.windowTitle\tLanguage\tSpråk\n"
                     "ViewCombo.Items\tLast\\nScores\\nNotes\tSiste\\nSkårer\\nNotater\n";

QStringList Items(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

TEST(TranslatedWidgets, TabTitlesAndComboItemsFollowTheLanguage)
{
    QWidget form;
    form.setObjectName("Form");
    auto *pages = new QTabWidget(&form);
    for (const char *name : {"FirstPage", "SecondPage"}) {
        auto *page = new QWidget;
        page->setObjectName(name);
        pages->addTab(page, QString());
    }
    auto *combo = new QComboBox(&form);
    combo->setObjectName("ViewCombo");
    combo->addItems({"a", "b", "c"});
    combo->setCurrentIndex(2);
    TabTitlesFollowPages(pages);
    ComboItemsFollowProperty(combo);
    // Before any translation, the Items property mirrors the combo's current entries joined by
    // newlines.
    EXPECT_EQ(combo->property("Items").toString(), "a\nb\nc");

    auto *translator = new TTranslator(&form);
    translator->SetStrings(TTranslatedStrings::FromTable(QString::fromUtf8(Table)));
    translator->SetLanguage("English (US)");
    EXPECT_EQ(pages->tabText(0), "General");
    EXPECT_EQ(pages->tabText(1), "Language");
    // The three table lines replace the items "a", "b", "c" one for one.
    EXPECT_EQ(Items(*combo), QStringList({"Last", "Scores", "Notes"}));
    // The current index 2 survives the item replacement, and it survives again on the second
    // language switch below.
    EXPECT_EQ(combo->currentIndex(), 2);

    translator->SetLanguage(QString::fromUtf8("Norsk (Bokmål)"));
    EXPECT_EQ(pages->tabText(1), QString::fromUtf8("Språk"));
    EXPECT_EQ(Items(*combo), QStringList({"Siste", QString::fromUtf8("Skårer"), "Notater"}));
    EXPECT_EQ(combo->currentIndex(), 2);
}

} // namespace
