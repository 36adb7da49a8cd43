#pragma once

#include <QChar>
#include <QString>

#include <initializer_list>

// A set of characters, as the string routines take them for delimiters, separators and
// the characters to keep or remove. Sets are small; membership is a linear search.
class TCharSet
{
public:
    TCharSet() = default;
    TCharSet(std::initializer_list<QChar> chars)
    {
        for (QChar c : chars)
            Include(c);
    }
    explicit TCharSet(QStringView chars)
    {
        for (QChar c : chars)
            Include(c);
    }

    bool Contains(QChar c) const { return FChars.contains(c); }
    bool IsEmpty() const { return FChars.isEmpty(); }

    void Include(QChar c)
    {
        if (!Contains(c))
            FChars.append(c);
    }

    friend TCharSet operator+(TCharSet left, const TCharSet &right)
    {
        for (QChar c : right.FChars)
            left.Include(c);
        return left;
    }

private:
    QString FChars;
};
