#include "platform/rtf/view/RichView.h"

#include "platform/rtf/reader/RTFReader.h"
#include "platform/rtl/Classes.h"

#include <QFile>
#include <QTextDocument>

namespace {
// What an empty view saves: a valid RTF document without text.
const QByteArray EmptyDocument = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\pard\\par}";
} // namespace

TRichView::TRichView(QWidget *parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    // A scroll bar that came and went with the report's length would change the page
    // width, and a long report would be laid out twice on every load.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TRichView::Clear()
{
    clear();
    FRtf.clear();
}

void TRichView::Format()
{
    updateGeometry();
    viewport()->update();
}

bool TRichView::LoadRTFFromStream(QIODevice &stream)
{
    return LoadBytes(stream.readAll());
}

bool TRichView::LoadRTF(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Clear();
        return false;
    }
    return LoadBytes(file.readAll());
}

// The report is read into a document of its own and handed to the view complete: read
// into the view's document, every insertion would lay the document out again. Its null
// page size keeps the view from laying it out before the view has set the page width,
// so that it is laid out once, at the view's width.
bool TRichView::LoadBytes(const QByteArray &rtf)
{
    auto *loaded = new QTextDocument(this);
    const bool isRTF = ReadRTF(rtf, *loaded);
    loaded->setPageSize(QSizeF(0, 0));
    // the view's first document belongs to the view's text control, which frees it
    QTextDocument *previous = document()->parent() == this ? document() : nullptr;
    setDocument(loaded);
    delete previous;
    FRtf = isRTF ? rtf : QByteArray();
    return isRTF;
}

void TRichView::SaveRTF(const QString &fileName) const
{
    const QByteArray &rtf = FRtf.isEmpty() ? EmptyDocument : FRtf;
    SaveWholeFileOrRaise(fileName, rtf);
}
