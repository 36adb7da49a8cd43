#pragma once

#include <QString>

class QAbstractScrollArea;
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
// Replaces the memo's text; CR LF, LF and CR all break lines.
void SetMemoText(QPlainTextEdit *memo, const QString &text);

// The area's vertical scroll bar keeps a picture of itself and shows that again while
// nothing it shows has changed, the same pixels as the style's own drawing. The style
// fills a tall bar's groove with a gradient, which Qt splits over its thread pool: a
// memo whose bar is always on would otherwise wait for worker threads at every
// repaint, however small its change.
void KeepScrollBarPicture(QAbstractScrollArea &area);
