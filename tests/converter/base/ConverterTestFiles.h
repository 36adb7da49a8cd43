#pragma once

#include <QString>
#include <QStringList>

// Protocol files for the tests of the converter's runs and window.
namespace ConverterTest {

// A protocol file of the current format: the golden protocol of the 2.0 calculation,
// completely scored under its default scoring, with the reference number, the age 34
// and a duration of half an hour.
void SaveGoldenProtocol(const QString &fileName, const QString &refNo = QStringLiteral("AB-12/3"));

// Copies of one golden protocol, "protocol0000.zer" and on, in the folder.
QStringList SaveGoldenProtocols(const QString &folder, int count);

// A v1.x protocol file with ten responses on the cards I to V, each scored completely,
// a session date and the given duration in minutes (none for 0).
void WriteV1xProtocol(const QString &fileName, const QString &refNo = QStringLiteral("J-17"), int durationMinutes = 45);

// A generic file of the family (version 3.0), or a system file.
void WriteGenericFile(const QString &fileName, bool systemFile = false);

// A file that begins as a v1.x object stream and breaks off.
void WriteBrokenV1xFile(const QString &fileName);

// Registers the stored classes of the three layers and of the conversion once, and
// makes the shared translators of the core in English (US).
void PrepareCore();

} // namespace ConverterTest
