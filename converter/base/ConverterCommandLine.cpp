/*
 * Turns the converter's parameters into calls on a command target. A first parameter without a
 * leading dash selects the positional form; otherwise each parameter is read as a three-character
 * option followed by its value. Language numbers are checked against the language count, and a
 * failing option is reported to the target with its number from 1, instead of ending the loop.
 */
#include "converter/base/ConverterCommandLine.h"

#include "converter/base/ConversionRun.h"
#include "core/itemlists/ItemStreams.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

namespace {

// Only the first and third parameters are read, so a list of two sets no source file. The
// conversion kind here is always the SPSS export.
void ApplyPositional(const QStringList &parameters, TConverterCommandTarget &target, const QString &outOfRange)
{
    target.CommandLanguage(CommandLanguageNumber(parameters.at(0), outOfRange));
    target.CommandConvertState(cvsZERv20ToSPSS);
    if (parameters.size() > 2)
        target.CommandSourceFile(parameters.at(2));
}

// False for a parameter that is no option.
bool ApplyOption(const QString &parameter, TConverterCommandTarget &target, const QString &outOfRange)
{
    // For "-s:a.zer" the option is "-s:" and the value "a.zer"; a parameter shorter than three
    // characters matches no option.
    const QString option = parameter.left(3);
    const QString value = parameter.mid(3);
    if (option == QLatin1String("-l:"))
        target.CommandLanguage(CommandLanguageNumber(value, outOfRange));
    else if (option == QLatin1String("-c:"))
        target.CommandConvertState(StrToInt(value));
    else if (option == QLatin1String("-s:"))
        target.CommandSourceFile(value);
    else if (option == QLatin1String("-z:"))
        target.CommandSettingsFile(value);
    else
        return false;
    return true;
}

} // namespace

TLanguageType CommandLanguageNumber(const QString &text, const QString &outOfRange)
{
    const int number = StrToInt(text);
    // The count itself is out of range, since language numbers start at 0.
    if (number < 0 || number >= LanguageTypeCount)
        throw EConvertError(Format(outOfRange, {text}));
    return TLanguageType(number);
}

void ApplyCommandLine(const QStringList &parameters, TConverterCommandTarget &target, const QString &outOfRange)
{
    if (parameters.isEmpty())
        return;
    if (!parameters.first().startsWith(QLatin1Char('-'))) {
        ApplyPositional(parameters, target, outOfRange);
        return;
    }
    for (int i = 0; i < parameters.size(); ++i) {
        try {
            if (!ApplyOption(parameters.at(i), target, outOfRange))
                target.CommandParamError(i + 1, parameters.at(i), QStringLiteral("."));
        } catch (const std::exception &error) {
            // A throw from one option is caught here so that the later parameters are still
            // handled; the reason is the error's text followed by a full stop.
            target.CommandParamError(i + 1, parameters.at(i), ErrorText(error) + QLatin1Char('.'));
        }
    }
}
