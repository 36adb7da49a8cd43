#pragma once

// Character classes of RTF source: control words are ASCII letters with an optional
// decimal parameter, \'hh carries two hex digits.
namespace RTFCharacters {

inline bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a hex digit, -1 for any other character.
inline int HexValue(char c)
{
    if (IsAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace RTFCharacters
