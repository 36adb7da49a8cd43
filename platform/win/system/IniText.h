#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QVariant>

// The text of the INI store, read and written as QSettings (IniFormat) reads and writes
// it, so that the store holds exactly what each program of the family sees through
// QSettings. Reading: a UTF-8 byte-order mark at the start is passed over; a line
// starting with ';' is a comment, and a ';' outside quotes ends a line; a line without
// '=' (a '#' line among them) holds no value and is passed over; keys and values are
// UTF-8 with QSettings' escapes; a value is a string, a list or a stored type
// ("@ByteArray(...)", "@Variant(...)", ...). Writing: the values grouped into sections by
// the first part of their key, sections and keys sorted, a blank line between sections,
// each value escaped and quoted where its characters ask for it.

// Every value by its whole key ("Section/Rest/Name").
using TIniValues = QMap<QString, QVariant>;

// Every value of the text, as QSettings reads it. No text is refused: what QSettings
// passes over is passed over here too.
TIniValues ReadIniValues(QByteArrayView text);
// The whole text of these values, byte for byte as QSettings writes it.
QByteArray IniText(const TIniValues &values);
