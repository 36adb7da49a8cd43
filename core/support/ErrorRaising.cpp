/*
 * Every raising routine only prepares the message text, formatting it when arguments are given,
 * and hands it to RaiseWithContext, which assembles the tagged message and throws it.
 */
#include "core/support/ErrorRaising.h"

#include "core/support/StringCollection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

void RaiseWithContext(const QString &msg, const QString &funcName, const QString &className)
{
    QString message;
    if (!msg.isEmpty())
        message += msg + CRLF;
    if (!funcName.isEmpty())
        message += QStringLiteral("Func: ") + TStringCollection::CollapseChar(funcName, QLatin1Char(' ')) + CRLF;
    if (!className.isEmpty())
        message += QStringLiteral("Class: ") + className;
    throw Exception(message);
}

void RaiseError(const QString &msg, const QString &funcName, const QString &className)
{
    RaiseWithContext(msg, funcName, className);
}

void RaiseErrorFmt(const QString &msg, const QList<Variant> &args, const QString &funcName,
                   const QString &className)
{
    RaiseWithContext(Format(msg, args), funcName, className);
}

void RaiseErrorFmtObject(const QString &msg, const QList<Variant> &args, const QString &className)
{
    RaiseWithContext(Format(msg, args), QString(), className);
}
