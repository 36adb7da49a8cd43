#include "platform/rtf/view/RichView.h"

#include "platform/rtf/reader/RTFReader.h"
#include "platform/rtl/WholeFile.h"

#include <QFile>

namespace {
// What an empty view saves: a valid RTF document without text.
const QByteArray EmptyDocument = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\pard\\par}";
} // namespace

TRichView::TRichView(QWidget *parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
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

bool TRichView::LoadBytes(const QByteArray &rtf)
{
    const bool loaded = ReadRTF(rtf, *document());
    FRtf = loaded ? rtf : QByteArray();
    return loaded;
}

void TRichView::SaveRTF(const QString &fileName) const
{
    const QByteArray &rtf = FRtf.isEmpty() ? EmptyDocument : FRtf;
    QString reason;
    if (!SaveWholeFile(fileName, rtf, &reason))
        throw ERichViewError(QStringLiteral("Could not save the report as \"%1\": %2").arg(fileName, reason));
}
