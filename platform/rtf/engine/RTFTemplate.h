#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The structure of a report template: RTF source to copy, and the fields of the
// template syntax that fill it. Reading a template checks all of it (fields closed,
// conditions and loops paired, braces balanced inside each part that is left out or
// repeated), so a run either fills the whole template or stops before writing anything.
namespace RTFTemplate {

// A variable (Name) or a report function (Name with empty parentheses, IsCall).
struct Expression
{
    QString Name;
    bool IsCall = false;
    QString Source; // the field as written, for messages

    bool IsEmpty() const { return Name.isEmpty(); }
};

struct Node;
using Nodes = std::vector<Node>;

struct Node
{
    enum class Kind { Source, Value, Condition, Loop };

    Kind Type = Kind::Source;
    QByteArray Source;   // Source: RTF copied as it stands
    Expression Test;     // Value: what is written; Condition: the test; Loop: its While
    Expression Step;     // Loop: the function called after each pass (may be empty)
    Nodes Body;          // Condition: the part for a true test; Loop: the repeated part
    Nodes Otherwise;     // Condition: the part after the Else field
};

// Throws EEkRTFError with a message that names the faulty field.
Nodes Parse(const QByteArray &rtf);

} // namespace RTFTemplate
