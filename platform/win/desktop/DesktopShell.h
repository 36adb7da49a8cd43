#pragma once

#include <QUrl>

#include <chrono>
#include <functional>

// How long an open waits for the desktop's opener to end. An opener that is still
// running then has started the program for the address: xdg-open without a desktop of
// its own (a plain window manager) runs it in the foreground until it ends.
inline constexpr std::chrono::milliseconds DesktopOpenerPatience{5000};

// Opens the document, folder or mail or web address with the desktop's opener, the
// xdg-open found on PATH, started with the address as its one argument (no shell), in
// a session of its own and with the program's output. Waits, with the window
// answering, until the opener ends or the patience has passed. True when it ended
// with exit code 0 or still runs (it is left to run, also when the program ends);
// false when there is no opener, it could not be started, or it crashed or ended with
// another exit code (xdg-open: 3 when the desktop has no program for the address).
bool OpenWithDesktopOpener(const QUrl &url, std::chrono::milliseconds patience = DesktopOpenerPatience);

// Makes ShellOpen (platform/win/system) open through OpenWithDesktopOpener; when that
// fails, the address goes to reportFailure (which tells the user) and ShellOpen gives
// false. The program body (kit/program) calls it once, after the application object
// exists.
void InstallDesktopShell(std::function<void(const QUrl &url)> reportFailure);
