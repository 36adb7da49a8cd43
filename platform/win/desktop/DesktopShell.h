#pragma once

#include <QUrl>

#include <functional>

// Makes ShellOpen (platform/win/system) open documents, folders and mail and web
// addresses with the desktop's programs for them; when the desktop has no program for
// one, the address goes to reportFailure (which tells the user) and ShellOpen gives
// false. The program body (kit/program) calls it once, after the application
// object exists.
void InstallDesktopShell(std::function<void(const QUrl &url)> reportFailure);
