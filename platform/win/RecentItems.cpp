/*
 * Keeps recent entries newest first, never more than FMaxItems, and reports each edit through
 * Changed to OnChange. Add can make an entry absolute, drops duplicates and puts the entry on top.
 * SetItems, which LoadFromFile also uses, skips empty lines and cuts the list. SaveToFile writes
 * one UTF-8 line per item.
 */
#include "platform/win/RecentItems.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysErrors.h"

#include <QFile>
#include <QFileInfo>

TRecentItems::TRecentItems(QObject *owner) : QObject(owner)
{
}

void TRecentItems::SetMaxItems(int value)
{
    // A negative value counts as 0, which empties the list. Going from 4 to 2 keeps the two newest
    // entries.
    FMaxItems = qMax(0, value);
    if (FItems.size() > FMaxItems) {
        FItems = FItems.mid(0, FMaxItems);
        Changed();
    }
}

void TRecentItems::SetItems(const QStringList &items)
{
    FItems.clear();
    for (const QString &item : items)
        if (!item.isEmpty() && FItems.size() < FMaxItems)
            FItems.append(item);
    Changed();
}

void TRecentItems::Add(const QString &item)
{
    const QString entry = AddFullPath ? QFileInfo(item).absoluteFilePath() : item;
    // Removing before prepending moves an existing entry to the top. With MaxItems 0 the loop
    // removes it again, yet OnChange still fires.
    FItems.removeAll(entry);
    FItems.prepend(entry);
    while (FItems.size() > FMaxItems)
        FItems.removeLast();
    Changed();
}

void TRecentItems::Remove(const QString &item)
{
    if (FItems.removeAll(item) > 0)
        Changed();
}

void TRecentItems::Clear()
{
    if (FItems.isEmpty())
        return;
    FItems.clear();
    Changed();
}

void TRecentItems::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFOpenError(fileName, ReadErrorMessage(fileName));
    // The newline after the last saved item leaves an empty final line, which SetItems drops.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    SetItems(lines);
}

void TRecentItems::SaveToFile(const QString &fileName) const
{
    QByteArray bytes;
    for (const QString &item : FItems)
        bytes += item.toUtf8() + '\n';
    SaveWholeFileOrRaise(fileName, bytes);
}

void TRecentItems::Click(int index)
{
    if (OnClick && index >= 0 && index < FItems.size())
        OnClick(this, FItems.at(index));
}

void TRecentItems::Changed()
{
    if (OnChange)
        OnChange(this);
}
