#pragma once

#include <QString>

// The three shared text levels of the core. Each core unit fetches its texts through
// Translate with a primary level and at most one fallback level:
//   item lists and utilities: Base; general definitions: Family -> Base;
//   Rorschach definitions: Rorschach -> Family; 2.0 definitions: Rorschach;
//   the main program's file definitions: Family; the formula parser: Base.
enum class TTextLevel { Base, Family, Rorschach };

// The text of a key at one level; the key itself while that level's translator does
// not exist yet.
QString Translate(TTextLevel primary, const QString &key);

// The same with one fallback level: when the primary table lacks the key, the
// fallback's text (or its translation-error text); the key itself when the fallback
// translator does not exist.
QString Translate(TTextLevel primary, TTextLevel fallback, const QString &key);
