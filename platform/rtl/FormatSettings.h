#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Number, currency and date formats of one language, as the Windows locale of that
// language gives them. Date and time formats use the run-time library's pattern
// letters (d, dd, ddd, dddd, ddddd, dddddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn,
// s, ss, z, zzz, t, tt, am/pm, a/p, ampm, c; letters compare without case; "m" right
// after an hour is the minute; text in quotes is copied).
struct TFormatSettings
{
    QString CurrencyString;
    quint8 CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    quint8 NegCurrFormat = 0;   // the sixteen negative currency patterns of Windows
    QChar ThousandSeparator;
    QChar DecimalSeparator;
    quint8 CurrencyDecimals = 2;
    QChar DateSeparator;
    QString ShortDateFormat;
    QString LongDateFormat;
    QChar TimeSeparator;
    QString TimeAMString;
    QString TimePMString;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QStringList ShortMonthNames; // 12, January first
    QStringList LongMonthNames;  // 12
    QStringList ShortDayNames;   // 7, Sunday first
    QStringList LongDayNames;    // 7
    quint16 TwoDigitYearCenturyWindow = 50;
    QChar ListSeparator;
};

// The formats of a Windows locale identifier (0x0409 English (US), 0x0809 English
// (UK), 0x0414 Norsk (Bokmål), 0x0814 Norsk (Nynorsk), 0x041D Svenska, 0x0406 Dansk,
// 0x040B Suomi, 0x081D Finland-svensk) from the suite's own table, never from the
// machine's locale, so results are the same on every machine. The user default
// locale 0x0400 and every identifier the table lacks give English (US).
TFormatSettings LocaleFormatSettings(quint16 localeId);

// The process-wide formats that every conversion and Format use; English (US) until
// a language switch installs others. Main thread only.
TFormatSettings &FormatSettings();
void SetFormatSettings(const TFormatSettings &settings);

// The process's locale record that a language switch sets.
struct TLocaleRecord
{
    quint16 DefaultLocale = 0x0409;
    quint8 PrimaryLanguage = 0x09;
    quint8 SubLanguage = 1;
    bool FarEast = false;
    bool MiddleEast = false;
};
TLocaleRecord &SysLocale();
