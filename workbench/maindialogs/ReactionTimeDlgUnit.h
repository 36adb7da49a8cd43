#pragma once

#include "core/rodefs/RoDefs.h"
#include "kit/dialogs/DialogFormUnit.h"

#include <array>
#include <memory>

class QKeyEvent;

namespace Ui {
class TReactionTimeDlg;
}

// Quick entry of the reaction-time categories of the ten cards: one row per card, and
// a key per category, either on the numeric keypad ("-" short, "0" middle, "+" long,
// "*" extra long) or on the function keys (F5 .. F8); Backspace and Delete clear the
// row. A category key moves to the next card. The owner fills the categories before
// showing the dialog and reads them afterwards.
class TReactionTimeDlg : public TDialogForm
{
    Q_OBJECT

public:
    explicit TReactionTimeDlg(QWidget *owner = nullptr);
    ~TReactionTimeDlg() override;

    // The category of card I .. X; card O has none.
    TReactionTimeType Category(TCards card) const;
    void SetCategory(TCards card, TReactionTimeType category);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The key preview: true when the key was used.
    bool FormKeyDown(const QKeyEvent &event);
    // The category that the key gives with the chosen method, when it gives one.
    bool CategoryOfKey(const QKeyEvent &event, TReactionTimeType &category) const;
    void SetCurrentRow(TReactionTimeType category);
    void ShowCategory(int row);
    void MethodClick();

    std::unique_ptr<Ui::TReactionTimeDlg> FUi;
    std::array<TReactionTimeType, CardCount + 1> FCategories{};
};
