#include "tests/workbench/mainwindow/MainFormTestSupport.h"
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"
#include "core/globaldefs/DataKeys.h"
#include <QLineEdit>
#include <QApplication>
TEST_F(MainFormTest, Shots)
{
    const QString path = Path("Ola Nordmann.zer");
    { Samples::SampleTranslators t; Samples::WriteProtocolFile(path, "R-42"); }
    TMainForm &form = Open({path});
    form.show();
    QApplication::processEvents();
    QDir().mkpath("/tmp/shots");
    form.grab().save("/tmp/shots/main-en.png");
    FBin->SetLanguageName(QString::fromUtf8("Norsk (Bokmål)"));
    form.findChild<QLineEdit*>("RefNoEdit")->setText("R-43");
    QApplication::processEvents();
    form.grab().save("/tmp/shots/main-no.png");
}
