#pragma once

#include "platform/rtl/Exceptions.h"

#include <QString>

#include <functional>

// The message that an operation raises; "<no error>" when it raises none.
inline QString ErrorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}
