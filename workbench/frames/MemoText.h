#pragma once

#include <QString>

class QPlainTextEdit;

// A memo's whole text as the protocol stores it, lines ended by CR LF.
QString MemoText(const QPlainTextEdit *memo);
// Replaces the memo's text; CR LF, LF and CR all break lines.
void SetMemoText(QPlainTextEdit *memo, const QString &text);
