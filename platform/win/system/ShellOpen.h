#pragma once

#include <QUrl>

#include <functional>

// Opening a document, a folder or a mail or web address with the desktop's program
// for it. The core links no GUI library, so the programs install the desktop's
// opener at start-up (InstallDesktopShell, platform/win/desktop); tests install their
// own.
using TShellOpenHandler = std::function<bool(const QUrl &url)>;

void SetShellOpenHandler(TShellOpenHandler handler);

// False when no opener is installed or the opener failed.
bool ShellOpen(const QUrl &url);
