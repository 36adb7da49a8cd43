/*
 * Builds a fixed locale table from functions that each return one TFormatSettings. Several start
 * from another function's result and override fields: EnglishUK from EnglishUS, the Nordic
 * languages from Nordic, NorskNynorsk from NorskBokmal and FinlandSvensk from Svenska.
 * LocaleFormatSettings looks identifiers up in that table. FormatSettings holds the one
 * process-wide record, which SetFormatSettings overwrites.
 */
#include "platform/rtl/FormatSettings.h"

#include <map>

namespace {

const QChar NoBreakSpace(0x00A0);

// Splits a space-separated UTF-8 list into names, so each list needs single spaces; a double space
// would produce an empty entry.
QStringList Words(const char *utf8)
{
    return QString::fromUtf8(utf8).split(' ');
}

TFormatSettings EnglishUS()
{
    // Fields not set here keep their defaults, including a two-digit year window of 50.
    TFormatSettings s;
    s.CurrencyString = "$";
    s.CurrencyFormat = 0;
    s.NegCurrFormat = 0;
    s.ThousandSeparator = ',';
    s.DecimalSeparator = '.';
    s.CurrencyDecimals = 2;
    s.DateSeparator = '/';
    s.ShortDateFormat = "M/d/yyyy";
    s.LongDateFormat = "dddd, MMMM dd, yyyy";
    s.TimeSeparator = ':';
    s.TimeAMString = "AM";
    s.TimePMString = "PM";
    s.ShortTimeFormat = "h:mm AMPM";
    s.LongTimeFormat = "h:mm:ss AMPM";
    s.ShortMonthNames = Words("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec");
    s.LongMonthNames = Words("January February March April May June July August September October November December");
    s.ShortDayNames = Words("Sun Mon Tue Wed Thu Fri Sat");
    s.LongDayNames = Words("Sunday Monday Tuesday Wednesday Thursday Friday Saturday");
    s.ListSeparator = ',';
    return s;
}

TFormatSettings EnglishUK()
{
    TFormatSettings s = EnglishUS();
    // Only the fields that differ from English (US) are changed.
    s.CurrencyString = QString::fromUtf8("£");
    s.NegCurrFormat = 1;
    s.ShortDateFormat = "dd/MM/yyyy";
    s.LongDateFormat = "dd MMMM yyyy";
    s.ShortTimeFormat = "HH:mm";
    s.LongTimeFormat = "HH:mm:ss";
    return s;
}

// What the Scandinavian and Finnish locales share: 24-hour clock, decimal comma,
// ";" as list separator.
TFormatSettings Nordic()
{
    // The date separator, the date formats and the day and month names are left empty here and set
    // by each locale built on this base. The AM and PM strings stay empty in all of them.
    TFormatSettings s;
    s.CurrencyString = "kr";
    s.CurrencyDecimals = 2;
    // Digits are grouped with a no-break space, except in Dansk, which sets a period.
    s.ThousandSeparator = NoBreakSpace;
    s.DecimalSeparator = ',';
    s.TimeSeparator = ':';
    s.ShortTimeFormat = "HH:mm";
    s.LongTimeFormat = "HH:mm:ss";
    s.ListSeparator = ';';
    return s;
}

TFormatSettings NorskBokmal()
{
    TFormatSettings s = Nordic();
    s.CurrencyFormat = 2;
    s.NegCurrFormat = 12;
    s.DateSeparator = '.';
    s.ShortDateFormat = "dd.MM.yyyy";
    s.LongDateFormat = "d. MMMM yyyy";
    s.ShortMonthNames = Words("jan feb mar apr mai jun jul aug sep okt nov des");
    s.LongMonthNames = Words("januar februar mars april mai juni juli august september oktober november desember");
    s.ShortDayNames = Words("sø ma ti on to fr lø");
    s.LongDayNames = Words("søndag mandag tirsdag onsdag torsdag fredag lørdag");
    return s;
}

TFormatSettings NorskNynorsk()
{
    // Same as Bokmål apart from the day names.
    TFormatSettings s = NorskBokmal();
    s.ShortDayNames = Words("sø må ty on to fr la");
    s.LongDayNames = Words("sundag måndag tysdag onsdag torsdag fredag laurdag");
    return s;
}

TFormatSettings Svenska()
{
    // CurrencyFormat 3 and NegCurrFormat 8 give 1,00 kr and -1,00 kr through the patterns in
    // Format.cpp.
    TFormatSettings s = Nordic();
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    s.DateSeparator = '-';
    s.ShortDateFormat = "yyyy-MM-dd";
    s.LongDateFormat = "'den 'd MMMM yyyy";
    s.ShortMonthNames = Words("jan feb mar apr maj jun jul aug sep okt nov dec");
    s.LongMonthNames = Words("januari februari mars april maj juni juli augusti september oktober november december");
    s.ShortDayNames = Words("sö må ti on to fr lö");
    s.LongDayNames = Words("söndag måndag tisdag onsdag torsdag fredag lördag");
    return s;
}

TFormatSettings Dansk()
{
    TFormatSettings s = Nordic();
    s.CurrencyFormat = 2;
    s.NegCurrFormat = 12;
    s.ThousandSeparator = '.';
    s.DateSeparator = '-';
    s.ShortDateFormat = "dd-MM-yyyy";
    s.LongDateFormat = "d. MMMM yyyy";
    s.ShortMonthNames = Words("jan feb mar apr maj jun jul aug sep okt nov dec");
    s.LongMonthNames = Words("januar februar marts april maj juni juli august september oktober november december");
    s.ShortDayNames = Words("sø ma ti on to fr lø");
    s.LongDayNames = Words("søndag mandag tirsdag onsdag torsdag fredag lørdag");
    return s;
}

TFormatSettings Suomi()
{
    TFormatSettings s = Nordic();
    s.CurrencyString = QString::fromUtf8("€");
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    s.DateSeparator = '.';
    s.ShortDateFormat = "d.M.yyyy";
    s.LongDateFormat = "d. MMMM'ta 'yyyy";
    s.ShortTimeFormat = "H:mm";
    s.LongTimeFormat = "H:mm:ss";
    s.ShortMonthNames = Words("tammi helmi maalis huhti touko kesä heinä elo syys loka marras joulu");
    s.LongMonthNames = Words("tammikuu helmikuu maaliskuu huhtikuu toukokuu kesäkuu heinäkuu elokuu syyskuu lokakuu marraskuu joulukuu");
    s.ShortDayNames = Words("su ma ti ke to pe la");
    s.LongDayNames = Words("sunnuntai maanantai tiistai keskiviikko torstai perjantai lauantai");
    return s;
}

TFormatSettings FinlandSvensk()
{
    // Swedish names and formats, with the euro and the Finnish date order.
    TFormatSettings s = Svenska();
    s.CurrencyString = QString::fromUtf8("€");
    s.DateSeparator = '.';
    s.ShortDateFormat = "d.M.yyyy";
    return s;
}

const std::map<quint16, TFormatSettings> &LocaleTable()
{
    // Built on the first call and kept for the life of the process.
    static const std::map<quint16, TFormatSettings> table = {
        {0x0409, EnglishUS()}, {0x0809, EnglishUK()}, {0x0414, NorskBokmal()},
        {0x0814, NorskNynorsk()}, {0x041D, Svenska()}, {0x0406, Dansk()},
        {0x040B, Suomi()}, {0x081D, FinlandSvensk()},
    };
    return table;
}

} // namespace

TFormatSettings LocaleFormatSettings(quint16 localeId)
{
    const auto found = LocaleTable().find(localeId);
    // The fallback at() cannot throw, since 0x0409 is in the table; 0x0400 and every other unknown
    // identifier end up here.
    return found == LocaleTable().end() ? LocaleTable().at(0x0409) : found->second;
}

TFormatSettings &FormatSettings()
{
    // Initialised on the first call. Callers get a reference, so changing a field through it
    // affects every later conversion.
    static TFormatSettings current = LocaleFormatSettings(0x0409);
    return current;
}

void SetFormatSettings(const TFormatSettings &settings)
{
    // Replaces the whole record, not single fields.
    FormatSettings() = settings;
}

TLocaleRecord &SysLocale()
{
    // Holds TLocaleRecord's default values until a caller assigns through the reference.
    static TLocaleRecord record;
    return record;
}
