#pragma once

#include "platform/rtl/NotifyEvent.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// A list of recent items shown in a menu: recently used files, or typical entries to
// pick from. The newest item is first; adding an item that is already there moves it to
// the top, and the list never holds more than MaxItems entries (the oldest go).
class TRecentItems : public QObject
{
    Q_OBJECT

public:
    using TClickEvent = std::function<void(QObject *Sender, const QString &Item)>;

    explicit TRecentItems(QObject *owner = nullptr);

    // Setting a smaller maximum drops the oldest entries.
    int MaxItems() const { return FMaxItems; }
    void SetMaxItems(int value);
    // How the menu shows the entries: each caption begins with the prefix and, with
    // HidePathExtension, shows a file name without its folder and extension.
    QString Prefix;
    bool HidePathExtension = true;
    // Added entries are made absolute file names.
    bool AddFullPath = true;

    const QStringList &Items() const { return FItems; }
    int Count() const { return FItems.size(); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    // The items in order, without empty ones, cut to MaxItems.
    void SetItems(const QStringList &items);
    void Add(const QString &item);
    void Remove(const QString &item);
    void Clear();

    // One entry a line, in UTF-8: file names need not fit a Windows code page. Loading
    // replaces the items (empty lines are skipped, CR LF and LF line ends are both read);
    // a file that cannot be read raises EFOpenError. Saving writes the whole file or
    // leaves the old one; a failure raises EFCreateError.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;

    // The user chose the entry: OnClick with its text.
    void Click(int index);

    // Raised after every change of the items.
    TNotifyEvent OnChange;
    TClickEvent OnClick;

private:
    void Changed();

    QStringList FItems;
    int FMaxItems = 4;
};
