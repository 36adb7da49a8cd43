#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one base of every exception the suite raises: it carries the message text.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message = QString());

    const QString &Message() const { return FMessage; }
    void SetMessage(const QString &message);
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Declares an exception class that keeps its base's constructors and names itself.
#define ZER_DECLARE_EXCEPTION(Name, Base)                                   \
    class Name : public Base                                                \
    {                                                                       \
    public:                                                                 \
        using Base::Base;                                                   \
        QString ClassName() const override { return QStringLiteral(#Name); } \
    };

// A text that cannot be read as the number, date or format asked for.
ZER_DECLARE_EXCEPTION(EConvertError, Exception)
// A variant that cannot be converted to the type asked for, or compared.
ZER_DECLARE_EXCEPTION(EVariantError, Exception)
ZER_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError)
// A list operation out of bounds or not allowed (insert into a sorted list ...).
ZER_DECLARE_EXCEPTION(EListError, Exception)

// Faults of the processor's arithmetic, as the run-time library raises them: the
// floating-point faults (division by zero, invalid operation, overflow) and the
// integer ones (division by zero, overflow of a division).
ZER_DECLARE_EXCEPTION(EExternal, Exception)
ZER_DECLARE_EXCEPTION(EMathError, EExternal)
ZER_DECLARE_EXCEPTION(EZeroDivide, EMathError)
ZER_DECLARE_EXCEPTION(EInvalidOp, EMathError)
ZER_DECLARE_EXCEPTION(EOverflow, EMathError)
ZER_DECLARE_EXCEPTION(EIntError, EExternal)
ZER_DECLARE_EXCEPTION(EDivByZero, EIntError)
ZER_DECLARE_EXCEPTION(EIntOverflow, EIntError)

// The silent exception: it ends an operation without an error box; callers catch it by
// class and show its message where they choose.
ZER_DECLARE_EXCEPTION(EAbort, Exception)

// A stored object that is not of the class its place requires.
ZER_DECLARE_EXCEPTION(EInvalidCast, Exception)

// The run-time library's text of an invalid class cast.
inline QString InvalidCastText()
{
    return QStringLiteral("Invalid class type cast");
}
