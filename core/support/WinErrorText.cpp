#include "core/support/WinErrorText.h"

#include "core/support/Translate.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <iterator>

namespace {

// The codes whose texts the base table holds.
const quint32 TranslatedCodes[] = {
    1, 2, 3, 4, 5, 6, 15, 16, 17, 18, 19, 20, 21, 22, 26, 29, 30, 31, 32, 33, 36, 38, 39,
    80, 81, 108, 110, 111, 112, 123, 183, 206, 267,
};

} // namespace

QString WinErrorText(quint32 code)
{
    if (code == 0)
        return QString();
    if (std::find(std::begin(TranslatedCodes), std::end(TranslatedCodes), code) != std::end(TranslatedCodes))
        return Translate(TTextLevel::Base, QStringLiteral("WinError%1").arg(code));
    return Format(Translate(TTextLevel::Base, QStringLiteral("IOErrorNoFmt")), {static_cast<qint64>(code)});
}
