/*
 * Each error box goes to the handler set last, kept in a function-local static; with none set, the
 * caption and text go to standard error as local 8-bit text.
 */
#include "core/support/ErrorBox.h"

#include <cstdio>

namespace {

TErrorBoxHandler &Handler()
{
    static TErrorBoxHandler handler;
    return handler;
}

} // namespace

void SetErrorBoxHandler(TErrorBoxHandler handler)
{
    Handler() = std::move(handler);
}

void ShowErrorBox(const QString &caption, const QString &text, TLanguageType language)
{
    if (Handler()) {
        Handler()(caption, text, language);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}
