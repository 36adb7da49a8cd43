#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

// What the frames share: their translation tables, their type and their memos.

// The resource path of a frame's translation table (":/translations/<name>.tsv").
QString FramesTranslationTable(const QString &name);

// The frames' type: "MS Sans Serif" when it is installed, else the desktop's family,
// 11 pixels high.
void SetFrameFont(QWidget &frame);

// A memo's whole text as the protocol stores it, lines ended by CR LF.
QString MemoText(const QPlainTextEdit *memo);
// Puts the text into the memo; CR LF, LF and CR all break lines. A memo that holds the
// text already is left alone, its cursor where the user left it; a memo whose text is
// replaced has its cursor at the end, where typing goes on.
void SetMemoText(QPlainTextEdit *memo, const QString &text);
