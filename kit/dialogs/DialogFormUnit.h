#pragma once

#include "core/support/LanguageUnit.h"
#include "platform/win/MessageBoxes.h"

#include <QDialog>
#include <QFlags>
#include <QStyle>
#include <QStringList>

#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class TTranslator;

namespace Ui {
class TDialogForm;
}

// Where the button panel sits: centred under a message, or at the right under a
// dialog's controls.
enum TDialogStyle { dlgResponse, dlgControl };

enum THelpButtonsTypes { hbsBorderIcon = 0x1, hbsButton = 0x2 };
Q_DECLARE_FLAGS(THelpButtonsType, THelpButtonsTypes)
Q_DECLARE_OPERATORS_FOR_FLAGS(THelpButtonsType)

// The six button arrangements of the dialogs.
enum TModalButtonsType { mbsInfo, mbsConfirm, mbsQuestion, mbsSeqFirst, mbsSeqMid, mbsSeqFinal };

// The base of every dialog of the family: a panel of standard buttons arranged for
// the six dialog kinds, each button closing the dialog with its modal result (Help
// opens the help topic instead), a translation component whose table holds the
// button captions and the texts of the derived forms, and a modal run in a given
// language. A derived form puts its controls into ClientArea.
//
// The forms are laid out in Norsk (Bokmål); the translator starts in that language
// unless the form names another.
class TDialogForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDialogForm(QWidget *owner = nullptr,
                         const QString &designLanguage = QString::fromUtf8("Norsk (Bokmål)"));
    ~TDialogForm() override;

    TDialogStyle DialogStyle() const { return FDialogStyle; }
    virtual void SetDialogStyle(TDialogStyle style);
    THelpButtonsType HelpButtons() const { return FHelpButtons; }
    virtual void SetHelpButtons(THelpButtonsType buttons);
    TModalButtonsType ModalButtons() const { return FModalButtons; }
    virtual void SetModalButtons(TModalButtonsType buttons);

    // The language of the form's translator; setting it switches the translator only
    // when its table holds the language.
    TLanguageType Language() const;
    void SetLanguage(TLanguageType language);
    TTranslator *Translator() const { return FTranslator; }

    // The help topic that the Help button opens; 0 for none.
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context) { FHelpContext = context; }

    // The message beep played when the dialog shows; none when empty.
    std::optional<TMessageBeepType> Sound() const { return FSound; }
    void SetNoSound() { FSound.reset(); }
    void SetInfoSound() { FSound = TMessageBeepType::Information; }
    void SetQuestionSound() { FSound = TMessageBeepType::Question; }
    void SetErrorSound() { FSound = TMessageBeepType::Error; }
    void SetWarningSound() { FSound = TMessageBeepType::Warning; }
    void PlaySound() const;

    // Shows the dialog modally (through ShowModalDialog) and returns its modal result.
    int ShowModal();
    // Switches the translator to the language when its table holds it (the form stays
    // in its current language otherwise) and shows the dialog modally. The caller owns
    // the dialog, so it is freed on every path, also when showing it raises.
    int ExecuteInLanguage(TLanguageType language);

    // Closing the window (its close box or Escape) answers Cancel.
    void reject() override;

protected:
    virtual void ArrangeButtons();
    void showEvent(QShowEvent *event) override;

    // Where a derived form puts its controls, above the button row.
    QWidget *ClientArea() const;
    // The form's grid: the client area at row 0 and the button row at row 1, both in
    // column 1; column 0 is free for a derived form's side panel.
    QGridLayout *FormLayout() const;

    // Appends a derived form's table (a path from DialogTranslationTable) to the
    // translator's store and applies the current language again, so that the form's
    // own components get their texts. Call once the components exist.
    void AddTranslationTable(const QString &path);

    // The size the form is laid out for; the form starts at it.
    void SetDesignSize(int width, int height);
    QSize DesignSize() const { return FDesignSize; }
    // Sizes the form for the width: at least the width the layout needs, and the height
    // the layout needs at that width, but not below the design height. The user cannot
    // resize a dialog.
    void FitToWidth(int width);

    // The button closes the dialog with the modal result, which it carries as its
    // "ModalResult" property.
    void SetButtonModalResult(QPushButton *button, int modalResult);

    QPushButton *OkButton() const;
    QPushButton *YesButton() const;
    QPushButton *NoButton() const;
    QPushButton *PriorButton() const;
    QPushButton *NextButton() const;

private slots:
    void HelpButtonClick();

private:
    void FormCreate();
    void FitButtonWidths();

    std::unique_ptr<Ui::TDialogForm> FUi;
    TTranslator *FTranslator;
    QStringList FTablePaths;
    TDialogStyle FDialogStyle = dlgControl;
    THelpButtonsType FHelpButtons;
    TModalButtonsType FModalButtons = mbsConfirm;
    std::optional<TMessageBeepType> FSound;
    int FHelpContext = 0;
    QSize FDesignSize;
};

// Shows the desktop style's standard icon in a 32 x 32 image of a dialog.
void ShowStandardIcon(QLabel *image, QStyle::StandardPixmap icon);

// The resource path of a dialog's translation table (":/translations/<name>.tsv").
QString DialogTranslationTable(const QString &name);
