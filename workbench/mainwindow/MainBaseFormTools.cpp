#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "core/support/DirUtils.h"
#include "core/support/StrUtils.h"
#include "core/support/WebAddresses.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Format.h"
#include "platform/win/Application.h"
#include "platform/win/ModalDialogs.h"
#include "platform/win/system/ShellOpen.h"
#include "kit/dialogs/AccessRightsDlgUnit.h"
#include "kit/dialogs/ShowBoxes.h"
#include "kit/launcher/CompanionLauncher.h"
#include "workbench/maindialogs/AboutDlgUnit.h"
#include "workbench/maindialogs/PreferencesDlgUnit.h"
#include "kit/settings/ZERRegistry.h"

#include <QFileInfo>
#include <QUrl>
#include <QWhatsThis>

QString TMainBaseForm::MakerAddress()
{
    QString address = QString::fromUtf8(ZER_MAKER_URL);
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

// The help file in the desktop's viewer for it; a message when there is none.
void TMainBaseForm::HelpContentsActionExecute()
{
    const QString &helpFile = Application().HelpFile;
    if (QFileInfo(helpFile).isFile())
        ShellOpen(QUrl::fromLocalFile(helpFile));
    else
        ShowError(Text(QStringLiteral("HelpFileNotFoundTitle")),
                  Format(Text(QStringLiteral("HelpFileNotFound")), {helpFile}), MessageLanguage());
}

// The pointer asks what a control is; a control tells its hint.
void TMainBaseForm::HelpContextActionExecute()
{
    for (QWidget *control : findChildren<QWidget *>())
        if (control->whatsThis().isEmpty() && !control->toolTip().isEmpty())
            control->setWhatsThis(control->toolTip());
    QWhatsThis::enterWhatsThisMode();
}

// A mail to the support with the program's version and the user's name and company
// in a bracketed block that the support reads.
void TMainBaseForm::HelpMailActionExecute()
{
    const QString indent = QStringLiteral("   ");
    const QStringList lines = {
        QStringLiteral("<<<\t") + Text(QStringLiteral("DoNotRemove")),
        indent + TStrUtils::SentenceCaseInLanguage(Text(QStringLiteral("Version")), MessageLanguage())
            + QStringLiteral(": ") + ProgramVersion(),
        indent + Text(QStringLiteral("UserName")) + QStringLiteral(": ") + Settings()->GetUserName(),
        indent + Text(QStringLiteral("Company")) + QStringLiteral(": ") + Settings()->GetCompany(),
        QString(),
        Text(QStringLiteral("OnlyIdentifiable")),
        indent + QStringLiteral(">>>"),
        QString(),
        Text(QStringLiteral("MailSupportBody")),
        QString(),
    };
    SendMailTo(SupportMailAddress(), Text(QStringLiteral("MailSupportSubject")),
               lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TMainBaseForm::HelpAboutActionExecute(bool licence)
{
    TAboutDlg dialog(this);
    dialog.SetLanguage(Bin()->LanguageType());
    dialog.Prepare(ProgramVersion());
    if (licence)
        dialog.ShowLicensePage();
    dialog.ShowModal();
}

// The preferences are stored on OK; a language chosen there switches the program.
void TMainBaseForm::ToolsPrefsActionExecute()
{
    TZERRegistry &settings = *Settings();
    TPreferencesDlg dialog(this);
    dialog.SetLanguage(Bin()->LanguageType());
    dialog.SetLanguageName(Bin()->LanguageName());
    dialog.SetForceScoringView(settings.GetForceScoringView());
    dialog.SetLimitCalc(settings.GetLimitCalc());
    dialog.SetLimitCalcTo(settings.GetLimitCalcTo());
    dialog.SetPageBreak(settings.GetPageBreak());
    dialog.SetScoringView(settings.GetScoringView());
    dialog.SetAutoSave(settings.GetAutoSave());
    if (dialog.ShowModal() != mrOk)
        return;
    // A store that cannot be written (a full disk) stays as it was, or, where it could not
    // be written before, holds the values in memory; the box names it and the reason.
    const QString wayOut =
        settings.HeldInMemory() ? QStringLiteral("PreferencesHeld") : QStringLiteral("PreferencesUnchanged");
    SaveOrTell(wayOut, [this, &settings, &dialog] {
        settings.SetForceScoringView(dialog.ForceScoringView());
        settings.SetLimitCalc(dialog.LimitCalc());
        settings.SetLimitCalcTo(dialog.LimitCalcTo());
        settings.SetPageBreak(dialog.PageBreak());
        settings.SetScoringView(dialog.ScoringView());
        settings.SetAutoSave(dialog.AutoSave());
        ApplyLanguage(dialog.LanguageType());
        // Settings held in memory because their file could not be read or written take
        // its place now.
        settings.StoreHeldValues();
    });
}

// The converter for the open protocol file. It reads the file on disk: a file without
// a name cannot be handed over, and unsaved changes are saved first.
void TMainBaseForm::FileVMXActionExecute()
{
    if (GetFileState() == 1) {
        ShowError(Text(QStringLiteral("ConvertTitle")), Text(QStringLiteral("ConvertNoFileName")), MessageLanguage());
        return;
    }
    if (ProtocolFile()->Modified()
        && (!ConfirmBox(QStringLiteral("ConvertTitle"), Text(QStringLiteral("ConvertSaveFirst")), 175)
            || !SaveProtocol()))
        return;
    switch (RunCompanionProgram(ConverterParameters(Bin()->LanguageType(), ProtocolFile()->FileName()))) {
    case TCompanionStart::Started:
        break;
    case TCompanionStart::NotFound:
        ShowError(Text(QStringLiteral("VMXNotFoundTitle")), Format(Text(QStringLiteral("VMXNotFound")), {MakerAddress()}),
                  MessageLanguage(), 0);
        break;
    case TCompanionStart::NotStarted:
        ShowError(Text(QStringLiteral("ConvertTitle")), Text(QStringLiteral("VMXNotStarted")), MessageLanguage(), 0);
        break;
    }
}

void TMainBaseForm::NotImplementedActionExecute()
{
    ShowInfo(Format(QStringLiteral("%s %s %s"), {QStringLiteral("ZER-Program"), Text(QStringLiteral("Version")),
                                                 ProgramVersion()}),
             Text(QStringLiteral("NotImplemented")), MessageLanguage(), 0);
}
