#pragma once

#include "platform/rtl/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// A date-time is a double: the whole part counts days since 30 December 1899, the
// fraction is the time of day.
using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);      // EConvertError when invalid
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);
int DayOfWeek(TDateTime value); // 1 Sunday .. 7 Saturday

TDateTime DateTimeFromQt(const QDateTime &value);
TDateTime DateFromQt(const QDate &value);
QDateTime DateTimeToQt(TDateTime value);
QDate DateToQt(TDateTime value);
TDateTime Now();
TDateTime Date(); // today, no time

// Formatting with the run-time library's pattern letters (see FormatSettings.h) under
// the given or the process-wide formats.
QString FormatDateTime(const QString &format, TDateTime value);
QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &settings);
QString DateToStr(TDateTime value);      // short date format
QString TimeToStr(TDateTime value);      // long time format
QString DateTimeToStr(TDateTime value);  // short date, then the long time unless midnight

// Reading a date (and time) written in the short date format's order of day, month and
// year with the date separator; a two-digit year falls into the century window.
// EConvertError "'X' is not a valid date" ("... valid time", "... valid date and time").
TDateTime StrToDate(const QString &text);
TDateTime StrToTime(const QString &text);
TDateTime StrToDateTime(const QString &text);
bool TryStrToDate(const QString &text, TDateTime &value);
bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &settings);
bool TryStrToTime(const QString &text, TDateTime &value);
bool TryStrToDateTime(const QString &text, TDateTime &value);
