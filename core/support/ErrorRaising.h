#pragma once

#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>

// Errors tagged with the failing routine and class. Each raises a plain Exception whose
// message is, in this order: the message and CR LF (when not empty), "Func: " + the
// routine name with its blanks collapsed and CR LF (when given), "Class: " + the class
// name (when given, no line break after it).
[[noreturn]] void RaiseWithContext(const QString &msg, const QString &funcName = {},
                                   const QString &className = {});

[[noreturn]] void RaiseError(const QString &msg, const QString &funcName = {},
                             const QString &className = {});

// The message is Format(msg, args).
[[noreturn]] void RaiseErrorFmt(const QString &msg, const QList<Variant> &args,
                                const QString &funcName = {}, const QString &className = {});

// The same without a routine name.
[[noreturn]] void RaiseErrorFmtObject(const QString &msg, const QList<Variant> &args,
                                      const QString &className = {});
