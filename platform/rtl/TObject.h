#pragma once

#include <QString>

// Root of the classes that are known by name: the stored classes of the files, the
// translator data modules and whatever else reports its class name in a message.
class TObject
{
public:
    virtual ~TObject() = default;
    virtual QString ClassName() const { return QStringLiteral("TObject"); }
};

// Put in the public section of every class derived from TObject that needs its own
// name (stored classes, classes named in messages).
#define ZER_CLASS_NAME(Name)                                                \
    static QString StaticClassName() { return QStringLiteral(#Name); }      \
    QString ClassName() const override { return StaticClassName(); }
