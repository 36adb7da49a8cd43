#pragma once

#include <QStringList>

class QWidget;

// The protocol files store their texts in Windows-1252. Every text field below `root`
// (line edits, also those of editable combo boxes, and plain-text edits) keeps only
// the characters that the code page holds: a character it lacks is left out as it is
// typed or pasted, and a tool tip at the field names the characters left out. Line
// edits with a validator of their own (those of spin boxes) are left to it.
//
// Call it once the fields are in place; a field is guarded once however often it runs.
void KeepFieldsInWin1252(QWidget *root);

// The hint that names the characters left out ("These characters cannot be stored and
// were left out: Ω 😀"), in the language of the shared texts.
QString Win1252Hint(const QStringList &lacking);
