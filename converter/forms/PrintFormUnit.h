#pragma once

#include <QString>
#include <QStringList>

// Prints the lines on the programs' printer as the print job "title", each page with
// its frame, the title and Format(pageText, [page number]).
void PrintLines(const QString &title, const QString &pageText, const QStringList &lines);
