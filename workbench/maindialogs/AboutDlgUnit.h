#pragma once

#include "kit/dialogs/ZERDialogFormUnit.h"

#include <array>
#include <memory>

class TFileStorage;
class Tk4tUrlLabel;

namespace Ui {
class TAboutDlg;
}

// The about box: the program and its version, the scoring system and its manual, the
// licence agreement and the credits, each on a page of its own.
class TAboutDlg : public TZERDialogForm
{
    Q_OBJECT

public:
    static constexpr int CreditLanguageCount = 5;
    // The file that the credits pass through on their way into their view, in the
    // per-user data folder; it is deleted at once.
    static QString CreditsTempFileName();

    explicit TAboutDlg(QWidget *owner = nullptr);
    ~TAboutDlg() override;

    // Shows the version ("Version 2.2.0.0"), the licence agreement of the data
    // module's language folder ("No licence text is installed." when it is missing) and the
    // credits of the dialog's language (English (US) for a language without its own).
    // Call it after the language is set.
    void Prepare(const QString &version);
    // Opens the dialog on the licence agreement.
    void ShowLicensePage();

    // The credit documents, one each for English (US), Norsk (Bokmål), Svenska, Dansk
    // and Suomi.
    TFileStorage *Credits(TLanguageType language) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadLicense();
    void LoadCredits();
    void PrepareLink(Tk4tUrlLabel *link, const QString &address, QLabel *image);

    std::unique_ptr<Ui::TAboutDlg> FUi;
    std::array<TFileStorage *, CreditLanguageCount> FCredits{};
};
