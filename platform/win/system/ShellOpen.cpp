/*
 * Keeps one opener for the whole process, set by SetShellOpenHandler; ShellOpen returns false
 * while none is set.
 */
#include "platform/win/system/ShellOpen.h"

namespace {

TShellOpenHandler &Handler()
{
    static TShellOpenHandler handler;
    return handler;
}

} // namespace

void SetShellOpenHandler(TShellOpenHandler handler)
{
    Handler() = std::move(handler);
}

bool ShellOpen(const QUrl &url)
{
    return Handler() && Handler()(url);
}
