#include "core/support/WinErrorText.h"

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/Translate.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysErrors.h"
#include "platform/win/system/WinErrors.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iterator>

namespace {

// The codes whose texts the base table holds.
const quint32 TranslatedCodes[] = {
    1,  2,  3,  4,  5,  6,  15, 16, 17,  18,  19,  20,  21,  22,  26,  29,  30,
    31, 32, 33, 36, 38, 39, 80, 81, 108, 110, 111, 112, 123, 183, 206, 267, 1921,
};

// The base table's text of a key.
using TBaseText = std::function<QString(const QString &key)>;

QString NumberText(qint64 number, const TBaseText &text)
{
    return Format(text(QStringLiteral("IOErrorNoFmt")), {number});
}

QString CodeText(quint32 code, const TBaseText &text)
{
    if (code == 0)
        return QString();
    if (std::find(std::begin(TranslatedCodes), std::end(TranslatedCodes), code) != std::end(TranslatedCodes))
        return text(QStringLiteral("WinError%1").arg(code));
    return NumberText(code, text);
}

// A pipe, a device or a socket: a name that is neither a file nor a folder.
bool IsSpecialFile(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isFile() && !info.isDir();
}

// An error without a Windows code is named by its own number. A save refuses a name
// that is no regular file (EOPNOTSUPP), which Windows has no words for.
QString ErrorText(int error, const QString &path, const TBaseText &text)
{
    if (error == EOPNOTSUPP && IsSpecialFile(path))
        return text(QStringLiteral("NotARegularFile"));
    const quint32 code = WinErrorFromErrno(error, path);
    return (code & APPLICATION_ERROR_BIT) != 0 ? NumberText(error, text) : CodeText(code, text);
}

QString SharedBaseText(const QString &key)
{
    return Translate(TTextLevel::Base, key);
}

} // namespace

QString WinErrorText(quint32 code)
{
    return CodeText(code, SharedBaseText);
}

QString SysErrorText(int error, const QString &path)
{
    if (!SharedTranslator(TTextLevel::Base))
        return error == 0 ? QString() : qt_error_string(error);
    return ErrorText(error, path, SharedBaseText);
}

QString SysErrorText(int error, const QString &path, TLanguageType language)
{
    TBaseTranslator base;
    SetLanguageOrBase(*base.Translator(), language);
    return ErrorText(error, path, [&base](const QString &key) { return base.TranslateCode(key); });
}

QString ReadErrorText(const QString &fileName)
{
    return SysErrorText(ReadErrno(fileName), fileName);
}

void InstallSysErrorTexts()
{
    SetSysErrorMessageFunction([](int error, const QString &path) { return SysErrorText(error, path); });
}
