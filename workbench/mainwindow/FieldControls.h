#pragma once

#include "workbench/recording/RecordingFields.h"

#include <functional>

class QWidget;

// The controls of the person, session and scoring fields, as one kind of thing: what a
// control shows as a field value, how a value is put into it, and when the user changes
// it. A field of kind Index or Mask is a select box, Age an age spin, Duration a
// duration spin, Date a date picker, Text an edit box or a memo.
TFieldValue ControlValue(const QWidget &control, TFieldKind kind);
void ShowControlValue(QWidget &control, TFieldKind kind, const TFieldValue &value);
// Calls `changed` after each change of the control's value.
void OnControlChange(QWidget &control, TFieldKind kind, const std::function<void()> &changed);
