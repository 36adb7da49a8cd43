#pragma once

// Makes ShellOpen (platform/win/system) open documents, folders and mail and web
// addresses with the desktop's programs for them. Each program calls it once at
// start-up, after the application object exists.
void InstallDesktopShell();
