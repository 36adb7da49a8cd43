#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// The Windows-1252 code page in which every stored text, export and report is written.
// All 256 bytes round-trip: the five bytes the code page leaves undefined (81, 8D, 8F,
// 90, 9D) stand for the control characters of the same number, as Windows maps them.
// A character outside the code page is written as "?".
QByteArray ToWin1252(const QString &text);
// The same written to `out`, which has room for text.size() bytes; the count written.
qsizetype ToWin1252(QStringView text, char *out);
QString FromWin1252(const QByteArray &bytes);
QString FromWin1252(const char *bytes, qsizetype count);

QChar Win1252ToChar(unsigned char byte);
// The byte of a character; '?' when the code page lacks it.
unsigned char CharToWin1252(QChar c);
bool IsWin1252Char(QChar c);

// The characters of the text that the code page lacks, each once, in the order they
// first come; a character beyond the 16-bit range stays whole (its surrogate pair).
QStringList NonWin1252Chars(QStringView text);
// The text without them.
QString Win1252CharsOnly(QStringView text);
