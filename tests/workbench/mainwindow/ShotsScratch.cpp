/*
 * Saves screenshots of the main window and of each dialog raised while opening a series of sample
 * files, first in the default language and then after the language name is switched. Each queued
 * answer grabs the dialog it is handed and returns mrCancel, so the run goes on without anyone at
 * the screen. The last dialog comes from closing the form after its reference number was edited;
 * the window is then grabbed once more.
 */
#include "tests/workbench/mainwindow/MainFormTestSupport.h"
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"
#include "core/globaldefs/DataKeys.h"
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
TEST_F(MainFormTest, Shots)
{
    Samples::SampleTranslators t;
    const QString path = Path("Ola Nordmann.zer");
    Samples::WriteProtocolFile(path, "R-42");
    Samples::WriteSystemFile(Path("ZERProg.bin"));
    Samples::WriteV1File(Path("old.rpd"));
    Samples::WriteNewerProtocolFile(Path("newer.zer"), QString::fromUtf8("ZER-Program-filformat"));
    Samples::WriteGenericFile(Path("family.lgf"));
    Samples::WriteUnknownFile(Path("unknown.zer"));
    Samples::WriteFileWithoutRorschachProtocol(Path("bare.zer"));
    TMainForm &form = Open({path});
    form.show();
    QApplication::processEvents();
    QDir().mkpath("/tmp/shots");
    form.grab().save("/tmp/shots/main-en.png");
    // Counts the grabs made in the loop, so the seven dialogs are saved as box1.png to box7.png in
    // the order of the list; the lambdas capture it by reference.
    int n = 0;
    for (const char *f : {"ZERProg.bin", "old.rpd", "newer.zer", "family.lgf", "missing.zer", "unknown.zer", "bare.zer"}) {
        // The answer is queued before Run, so that the dialog raised by this open action is the
        // one grabbed and cancelled.
        FAnswers->SetNextAnswer([&n](QDialog &d) { d.grab().save(QString("/tmp/shots/box%1.png").arg(++n)); return int(mrCancel); });
        FFileAnswers << Path(f);
        Run("DoOpenFileAction");
    }
    FBin->SetLanguageName(QString::fromUtf8("Norsk (Bokmål)"));
    FAnswers->SetNextAnswer([&n](QDialog &d) { d.grab().save(QString("/tmp/shots/box-no.png")); return int(mrCancel); });
    FFileAnswers << Path("old.rpd");
    Run("DoOpenFileAction");
    // Changing the reference number from the opened "R-42" makes closing the form raise a dialog,
    // which the queued answer grabs and cancels.
    form.findChild<QLineEdit*>("RefNoEdit")->setText("R-43");
    FAnswers->SetNextAnswer([&n](QDialog &d) { d.grab().save(QString("/tmp/shots/close-no.png")); return int(mrCancel); });
    form.close();
    QApplication::processEvents();
    form.grab().save("/tmp/shots/main-no.png");
}
