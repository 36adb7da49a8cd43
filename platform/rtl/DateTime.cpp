/*
 * Converts between TDateTime, a count of days from 30 December 1899 whose fraction is the time of
 * day, and Qt dates. It also formats and parses these values using the patterns, names and
 * separators of TFormatSettings. SplitDateTime is the one gate for decoding: it refuses values
 * outside the years 1 to 9999 and splits a value into whole days and milliseconds of the day.
 * DateTimeFormatter walks a pattern token by token, recursing into the settings' own patterns for
 * c, ddddd and t. ScanDate and ScanTime read the day order, separators and AM/PM strings from the
 * same settings.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"

#include <QStringList>

#include <cmath>

namespace {

// Day 0; DateFromQt counts days from it, so 31 December 1899 is 1 and 29 December 1899 is -1.
const QDate DateZero(1899, 12, 30);
constexpr double MSecsPerDay = 86400000.0;

// The first and the day after the last day that a date-time can name: 1 January 0001
// and 1 January 10000.
constexpr double FirstDay = -693593.0;
constexpr double EndDay = 2958466.0;

// Values outside the years 1 to 9999 (and those that are no number) name no date.
void SplitDateTime(TDateTime value, qint64 &days, qint64 &msecOfDay)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused too;
    // FirstDay - 1 lets through the fractional values just below FirstDay, which truncate to it.
    if (!(value > FirstDay - 1 && value < EndDay))
        throw EConvertError(QStringLiteral("Invalid date and time value: %1").arg(value));
    days = static_cast<qint64>(std::trunc(value));
    // The fraction is taken by absolute value: -1.25 gives day -1 at 6:00, not 18:00 of another
    // day.
    msecOfDay = static_cast<qint64>(std::llround(std::fabs(value - std::trunc(value)) * MSecsPerDay));
    // Rounding can reach a whole day, as with 1.99999999999, whose milliseconds round to 86400000;
    // that carries into the next day away from zero, here day 2 at 0:00.
    if (msecOfDay >= 86400000) {
        msecOfDay = 0;
        days += value < 0 ? -1 : 1;
    }
}

QString Padded(int value, int width)
{
    return QString::number(value).rightJustified(width, '0');
}

// Formats one pattern; nested patterns (c, ddddd, t ...) call back into it.
class DateTimeFormatter
{
public:
    DateTimeFormatter(TDateTime value, const TFormatSettings &settings)
        : FSettings(settings)
    {
        DecodeDate(value, FYear, FMonth, FDay);
        DecodeTime(value, FHour, FMinute, FSecond, FMSec);
        FDayOfWeek = DayOfWeek(value);
        // Whether any part of the time is set; the c pattern appends the long time only then, so a
        // value at exactly midnight shows its date alone.
        FHasTime = FHour != 0 || FMinute != 0 || FSecond != 0 || FMSec != 0;
    }

    QString Run(const QString &format, int depth = 0)
    {
        QString out;
        // Caps recursion at three nested patterns, so settings whose patterns name each other,
        // such as a short date format holding c, end with empty text instead of looping.
        if (depth > 3)
            return out;
        QChar lastToken;
        int i = 0;
        while (i < format.size()) {
            const QChar c = format.at(i);
            const QChar token = c.toUpper();
            // Text between two equal quotes is copied as it is; an unclosed quote takes the rest
            // of the pattern.
            if (c == '\'' || c == '"') {
                const int end = format.indexOf(c, i + 1);
                const int stop = end < 0 ? format.size() : end;
                out += format.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            // AM/PM markers are tested before letter runs so that their a, m and p are not read as
            // tokens; they also clear lastToken, so an m after them is a month again.
            if (StartsWithAmPm(format, i, out)) {
                lastToken = QChar();
                continue;
            }
            int count = 1;
            // Only letters form runs, compared case-insensitively: "yyyy" is one token of 4, while
            // "::" is two separate separators.
            while (i + count < format.size() && format.at(i + count).toUpper() == token && token.isLetter())
                ++count;
            QChar effective = token;
            // An m run right after an h run, with only non-letters between, means minutes. In
            // "hh:mm" the colon leaves lastToken at H; in "h d m" the d replaces it, so m is the
            // month.
            if (token == 'M' && lastToken == 'H')
                effective = 'N';
            if (token.isLetter())
                lastToken = effective;
            out += Token(effective, c, count, format, i, depth);
            i += token.isLetter() ? count : 1;
        }
        return out;
    }

private:
    const TFormatSettings &FSettings;
    int FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FMinute = 0, FSecond = 0, FMSec = 0;
    int FDayOfWeek = 1;
    bool FHasTime = false;

    bool StartsWithAmPm(const QString &format, int &i, QString &out) const
    {
        const QStringView rest = QStringView(format).mid(i);
        const bool pm = FHour >= 12;
        if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
            out += pm ? FSettings.TimePMString : FSettings.TimeAMString;
            i += 4;
            return true;
        }
        if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
            // The markers' own letters are printed in the case written: "AM/PM" gives "PM" and
            // "am/pm" gives "pm", the part after the slash.
            out += pm ? rest.mid(3, 2).toString() : rest.mid(0, 2).toString();
            i += 5;
            return true;
        }
        if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
            out += pm ? rest.mid(2, 1).toString() : rest.mid(0, 1).toString();
            i += 3;
            return true;
        }
        return false;
    }

    // Only markers from the hour token onwards count, so "h:nn ampm" uses a 12-hour clock while
    // "ampm h:nn" does not.
    static bool UsesTwelveHourClock(const QString &format, int from)
    {
        const QString rest = format.mid(from);
        return rest.contains(QLatin1String("ampm"), Qt::CaseInsensitive)
            || rest.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
            || rest.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    }

    QString Token(QChar token, QChar original, int count, const QString &format, int at, int depth)
    {
        switch (token.unicode()) {
        case 'C': {
            QString text = Run(FSettings.ShortDateFormat, depth + 1);
            if (FHasTime)
                text += ' ' + Run(FSettings.LongTimeFormat, depth + 1);
            return text;
        }
        case 'D':
            switch (count) {
            case 1: return QString::number(FDay);
            case 2: return Padded(FDay, 2);
            // FDayOfWeek runs from 1 for Sunday, so the name lists are indexed from Sunday;
            // value() gives an empty name where a list is short.
            case 3: return FSettings.ShortDayNames.value(FDayOfWeek - 1);
            case 4: return FSettings.LongDayNames.value(FDayOfWeek - 1);
            case 5: return Run(FSettings.ShortDateFormat, depth + 1);
            default: return Run(FSettings.LongDateFormat, depth + 1);
            }
        case 'M':
            switch (count) {
            case 1: return QString::number(FMonth);
            case 2: return Padded(FMonth, 2);
            case 3: return FSettings.ShortMonthNames.value(FMonth - 1);
            default: return FSettings.LongMonthNames.value(FMonth - 1);
            }
        case 'Y':
            // Up to two y's give the year modulo 100 in two digits; three or more give four
            // zero-padded digits, so year 5 prints as "0005".
            return count <= 2 ? Padded(FYear % 100, 2) : Padded(FYear, 4);
        case 'H': {
            int hour = FHour;
            if (UsesTwelveHourClock(format, at)) {
                // On a 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            return count == 1 ? QString::number(hour) : Padded(hour, 2);
        }
        case 'N':
            return count == 1 ? QString::number(FMinute) : Padded(FMinute, 2);
        case 'S':
            return count == 1 ? QString::number(FSecond) : Padded(FSecond, 2);
        case 'Z':
            return count == 1 ? QString::number(FMSec) : Padded(FMSec, 3);
        case 'T':
            return Run(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, depth + 1);
        case '/':
            return QString(FSettings.DateSeparator);
        case ':':
            return QString(FSettings.TimeSeparator);
        default:
            // Any other character, unknown letters included, is repeated as often as its run,
            // keeping its case; for non-letters the run is 1.
            return QString(count, original);
        }
    }
};

enum class DateOrder { DMY, MDY, YMD };

// The first d, m or y of the short date format sets the order; a format with none is read month
// first.
DateOrder OrderOf(const QString &shortDateFormat)
{
    for (const QChar c : shortDateFormat) {
        const QChar u = c.toUpper();
        if (u == 'D')
            return DateOrder::DMY;
        if (u == 'M')
            return DateOrder::MDY;
        if (u == 'Y')
            return DateOrder::YMD;
    }
    return DateOrder::MDY;
}

// Reads "n<sep>n[<sep>n]" at the start of the text; the rest is returned in rest.
bool ScanDate(const QString &text, const TFormatSettings &settings, TDateTime &value, QString &rest)
{
    const QString trimmed = text.trimmed();
    QList<int> numbers;
    QList<int> digitCounts;
    int i = 0;
    while (numbers.size() < 3) {
        int start = i;
        // Only ASCII digits count, so digits of other scripts, which isDigit accepts, end a
        // number.
        while (i < trimmed.size() && trimmed.at(i).isDigit() && trimmed.at(i).unicode() < 128)
            ++i;
        // Each number has one to four digits; an empty one, as after the trailing separator in
        // "5/6/", fails the scan.
        if (i == start || i - start > 4)
            return false;
        numbers << trimmed.mid(start, i - start).toInt();
        digitCounts << i - start;
        // After the third number a separator is left unread and starts rest, so TryStrToDate
        // refuses the text.
        if (i < trimmed.size() && trimmed.at(i) == settings.DateSeparator && numbers.size() < 3)
            ++i;
        else
            break;
    }
    if (numbers.size() < 2)
        return false;
    int day = 0, month = 0, year = 0;
    int yearDigits = 4;
    const DateOrder order = OrderOf(settings.ShortDateFormat);
    if (numbers.size() == 2) {
        // With two numbers the year is the current one and yearDigits stays 4, so no century
        // window applies; a year-first order reads them as month, then day.
        year = QDate::currentDate().year();
        if (order == DateOrder::MDY) {
            month = numbers[0];
            day = numbers[1];
        } else if (order == DateOrder::DMY) {
            day = numbers[0];
            month = numbers[1];
        } else {
            month = numbers[0];
            day = numbers[1];
        }
    } else if (order == DateOrder::MDY) {
        month = numbers[0];
        day = numbers[1];
        year = numbers[2];
        yearDigits = digitCounts[2];
    } else if (order == DateOrder::DMY) {
        day = numbers[0];
        month = numbers[1];
        year = numbers[2];
        yearDigits = digitCounts[2];
    } else {
        year = numbers[0];
        yearDigits = digitCounts[0];
        month = numbers[1];
        day = numbers[2];
    }
    // A one- or two-digit year lands in the hundred years starting TwoDigitYearCenturyWindow years
    // before now. With a window of 50 and a current year of 2030, century is 1980: 85 becomes
    // 1985, while 5 becomes 1905, below 1980, so 2005. Three or four digits, even "0025", are
    // taken as written.
    if (yearDigits <= 2) {
        const int thisYear = QDate::currentDate().year();
        int century = thisYear - settings.TwoDigitYearCenturyWindow;
        year += century / 100 * 100;
        if (settings.TwoDigitYearCenturyWindow > 0 && year < century)
            year += 100;
    }
    const QDate date(year, month, day);
    // QDate rejects impossible days such as 31 April or month 13, so the scan fails instead of
    // rolling over.
    if (!date.isValid())
        return false;
    value = DateFromQt(date);
    // rest is what follows the last number, for example " 10:30" after "5/6/2024" with a slash
    // separator, which TryStrToDateTime reads as a time.
    rest = trimmed.mid(i);
    return true;
}

bool ScanTime(const QString &text, const TFormatSettings &settings, TDateTime &value)
{
    QString t = text.trimmed();
    int pmShift = -1; // -1 no AM/PM, 0 AM, 12 PM
    const QStringList am = {settings.TimeAMString, "AM"};
    const QStringList pm = {settings.TimePMString, "PM"};
    // Only the first suffix found is stripped: PM strings are tried before AM, the settings'
    // string before the plain one, and pmShift >= 0 stops later matches.
    for (const QString &s : pm)
        if (!s.isEmpty() && t.endsWith(s, Qt::CaseInsensitive) && pmShift < 0) {
            pmShift = 12;
            t = t.left(t.size() - s.size()).trimmed();
        }
    for (const QString &s : am)
        if (!s.isEmpty() && t.endsWith(s, Qt::CaseInsensitive) && pmShift < 0) {
            pmShift = 0;
            t = t.left(t.size() - s.size()).trimmed();
        }
    const QStringList parts = t.split(settings.TimeSeparator);
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    int fields[3] = {0, 0, 0};
    int msec = 0;
    for (int k = 0; k < parts.size(); ++k) {
        QString part = parts[k];
        // Only a third part may carry a dot; the digits after the first dot are read as an integer
        // count of milliseconds, checked against 999 below.
        if (k == parts.size() - 1 && k == 2 && part.contains('.')) {
            bool ok = false;
            msec = part.section('.', 1).toInt(&ok);
            if (!ok)
                return false;
            part = part.section('.', 0, 0);
        }
        bool ok = false;
        fields[k] = part.toInt(&ok);
        // Each field must be one or two characters that toInt accepts; empty text gives one empty
        // part and fails here.
        if (!ok || part.isEmpty() || part.size() > 2)
            return false;
    }
    int hour = fields[0];
    if (pmShift >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        // hour % 12 maps 12 to 0, so 12 AM is 0, 12 PM is 12 and 3 PM is 15.
        hour = hour % 12 + pmShift;
    }
    if (hour > 23 || fields[1] > 59 || fields[2] > 59 || msec > 999)
        return false;
    value = EncodeTime(hour, fields[1], fields[2], msec);
    return true;
}

[[noreturn]] void RaiseInvalid(const QString &text, const char *what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

} // namespace

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return DateFromQt(date);
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    // A fraction of a day: 12:00 is 0.5 and 6:00 is 0.25.
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    qint64 days = 0, msec = 0;
    SplitDateTime(value, days, msec);
    const QDate date = DateZero.addDays(days);
    year = date.year();
    month = date.month();
    day = date.day();
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    qint64 days = 0, ms = 0;
    SplitDateTime(value, days, ms);
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime value)
{
    qint64 days = 0, msec = 0;
    SplitDateTime(value, days, msec);
    // Qt numbers Monday 1 to Sunday 7; % 7 + 1 makes Sunday 1 and Saturday 7.
    return DateZero.addDays(days).dayOfWeek() % 7 + 1;
}

TDateTime DateFromQt(const QDate &value)
{
    return static_cast<double>(DateZero.daysTo(value));
}

TDateTime DateTimeFromQt(const QDateTime &value)
{
    const QTime time = value.time();
    const double fraction = time.msecsSinceStartOfDay() / MSecsPerDay;
    const double days = DateFromQt(value.date());
    // A negative day subtracts its time, matching SplitDateTime: 29 December 1899 at 6:00 becomes
    // -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

QDate DateToQt(TDateTime value)
{
    qint64 days = 0, msec = 0;
    SplitDateTime(value, days, msec);
    return DateZero.addDays(days);
}

QDateTime DateTimeToQt(TDateTime value)
{
    qint64 days = 0, msec = 0;
    SplitDateTime(value, days, msec);
    return QDateTime(DateZero.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msec)));
}

TDateTime Now()
{
    return DateTimeFromQt(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return DateFromQt(QDate::currentDate());
}

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &settings)
{
    DateTimeFormatter formatter(value, settings);
    // An empty format prints as c: the short date, plus the long time when the value has one.
    return formatter.Run(format.isEmpty() ? QStringLiteral("c") : format);
}

QString FormatDateTime(const QString &format, TDateTime value)
{
    return FormatDateTime(format, value, FormatSettings());
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("ddddd"), value);
}

QString TimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("tt"), value);
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    QString rest;
    TDateTime date = 0;
    if (!ScanDate(text, settings, date, rest) || !rest.trimmed().isEmpty())
        return false;
    value = date;
    return true;
}

bool TryStrToDate(const QString &text, TDateTime &value)
{
    return TryStrToDate(text, value, FormatSettings());
}

bool TryStrToTime(const QString &text, TDateTime &value)
{
    return ScanTime(text, FormatSettings(), value);
}

bool TryStrToDateTime(const QString &text, TDateTime &value)
{
    QString rest;
    TDateTime date = 0;
    if (ScanDate(text, FormatSettings(), date, rest)) {
        TDateTime time = 0;
        if (rest.trimmed().isEmpty()) {
            value = date;
            return true;
        }
        if (!ScanTime(rest, FormatSettings(), time))
            return false;
        // A negative date subtracts the time, as SplitDateTime expects of values before day zero.
        value = date >= 0 ? date + time : date - time;
        return true;
    }
    // Text that does not start with a date is read as a time alone, on day 0.
    return ScanTime(text, FormatSettings(), value);
}

TDateTime StrToDate(const QString &text)
{
    TDateTime value = 0;
    if (!TryStrToDate(text, value))
        RaiseInvalid(text, "date");
    return value;
}

TDateTime StrToTime(const QString &text)
{
    TDateTime value = 0;
    if (!TryStrToTime(text, value))
        RaiseInvalid(text, "time");
    return value;
}

TDateTime StrToDateTime(const QString &text)
{
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value))
        RaiseInvalid(text, "date and time");
    return value;
}
