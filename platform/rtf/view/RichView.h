#pragma once

#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QTextBrowser>

class QIODevice;

// Errors of the rich-text views and their printing.
ZER_DECLARE_EXCEPTION(ERichViewError, Exception)

// A read-only view of an RTF document. It keeps the RTF it was loaded with, so saving
// writes the document back exactly as it came.
class TRichView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TRichView(QWidget *parent = nullptr);

    void Clear();
    // Brings layout and display up to date (after a load or a printer change).
    void Format();

    // Load the RTF that the stream holds from its position on, or the RTF file,
    // replacing the view's content. False when the data is not RTF (the view is empty).
    bool LoadRTFFromStream(QIODevice &stream);
    bool LoadRTF(const QString &fileName);

    // Writes the RTF the view was loaded with; EFCreateError with the file, the reason
    // and the error when it cannot be written (a file that was there is left as it was).
    void SaveRTF(const QString &fileName) const;

    const QByteArray &RTF() const { return FRtf; }

private:
    bool LoadBytes(const QByteArray &rtf);

    QByteArray FRtf;
};
