#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The 2.0 tables as ZERv20TableText.h writes them, read into rows. A cell that does not
// read as written fails the running test.
namespace ZERv20TableText {

// The texts between double quotes, in order.
QStringList Quoted(const QString &text);
// The one quoted text of a cell.
QString Unquoted(const QString &cell);
// The trimmed cells of every "| a | b |" row.
QList<QStringList> TableRows(const char *text);

struct TWrittenScore
{
    QString Symbol;
    QString Alias;
    int Category;
    int Index;
    int DefaultState;
};

struct TWrittenValue
{
    int Row;
    QString Name;
    QString Alias;
    QString ViewFormat;
};

struct TWrittenVariable
{
    int Number;
    QString Name;
    QString Alias;
    QString ViewFormat;
    QString Formula;
};

// The scores of ScoreRows in table order, each with its category's index (CategoryRows).
QList<TWrittenScore> WrittenScores();
QList<TWrittenValue> WrittenValues();
// The variables of VariableLines; a line that does not read is left out.
QList<TWrittenVariable> WrittenVariables();

} // namespace ZERv20TableText
