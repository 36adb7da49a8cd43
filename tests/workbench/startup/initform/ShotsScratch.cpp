/*
 * Saves two screenshots of the splash with its labels shown to /tmp/shots: one in the starting
 * language, and one after switching to English (US).
 */
#include "workbench/startup/initform/InitFormUnit.h"
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>
TEST(Shots, Splash)
{
    TInitForm splash;
    splash.ShowSplash();
    splash.ShowLabels();
    QApplication::processEvents();
    QDir().mkpath("/tmp/shots");
    splash.grab().save("/tmp/shots/splash-no.png");
    splash.SetSplashLanguage("English (US)");
    splash.ShowLoadingProgram();
    splash.grab().save("/tmp/shots/splash-en.png");
}
