#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The text of the INI store, written byte for byte as QSettings writes it: the values
// grouped into sections by the first part of their key, sections and keys sorted, a
// blank line between sections, each value escaped and quoted where its characters ask
// for it. Values are kept as the file writes them, so that a value another program
// wrote is written back as it was.

// Every value of the text by its whole key ("Section/Rest/Name"), as written after
// "=". False for a damaged text, as QSettings reads it: a line that is neither a
// comment, a section nor a value.
bool ReadIniValues(const QByteArray &text, QMap<QString, QByteArray> &values);
// The whole text of these values.
QByteArray IniText(const QMap<QString, QByteArray> &values);

// A string value as the file writes it.
QByteArray IniEscapedString(const QString &value);
// The string a written value holds; false for a value that is not one string (a
// list, a byte array or another stored type), which QSettings reads as another type.
bool IniUnescapedString(const QByteArray &written, QString &value);
