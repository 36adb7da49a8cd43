#pragma once

#include <QString>
#include <QtGlobal>

class TCustomItemList;

// The texts of the general definitions: the family table, the base table as fallback.
QString GlobalDefsTranslate(const QString &key);

// A pseudo-random identifier for a new session, protocol or scoring, drawn uniformly
// from -2147483647 to 2147483646 and drawn again while it is 0. The generator is
// seeded once from the clock, on first use. With a list, it is drawn again while it
// is already a key of that list, so a new identifier never replaces an entry.
qint32 NewRandomId(const TCustomItemList *list = nullptr);

// The key of a session, protocol, scoring system, scoring or scoring item as an
// integer; 0 for an item that is in no list yet.
qint32 ItemId(const TCustomItemList &item);

// Registers the stored classes of the general definitions by name, in this order:
// TVersion, TFileVersion, TPerson, TSession, TProtocol, TScoringSystem, TScoring,
// TScoringItem, TGenericFile. Each program calls it at the start of main, after
// RegisterItemListClasses and before the registrations of the Rorschach layers.
void RegisterLGFClasses();
