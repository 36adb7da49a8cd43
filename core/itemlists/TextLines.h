#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <span>

// The lines of a text as views of it, split at CR LF, CR or LF; a closing line break
// starts no line.
using TLineViews = QVarLengthArray<QStringView, 8>;
TLineViews LineViewsOf(QStringView text);

// A text and its lines as views of it: split once, no line copied, for readers that
// only look at the lines (a scoring text read by the scoring parser and the calculation).
class TTextLines
{
public:
    explicit TTextLines(QString text) : FText(std::move(text)), FLines(LineViewsOf(FText)) {}
    // Moved, the views stay valid: they show the characters, not the text object.
    TTextLines(TTextLines &&) = default;
    TTextLines &operator=(TTextLines &&) = default;

    qsizetype Count() const { return FLines.size(); }
    std::span<const QStringView> Lines() const { return {FLines.data(), std::size_t(FLines.size())}; }

private:
    QString FText; // holds the characters that the views show
    TLineViews FLines;
};
