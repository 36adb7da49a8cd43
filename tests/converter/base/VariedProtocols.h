#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace ConverterTest {

// Protocol files that differ from one another as real ones do: people with and without
// age, date, instruction and duration, one to four responses a card, comments and
// additional responses among them, scorings drawn from every category (about one in
// 150 left incomplete). The files are drawn from a generator of their own, so that a
// seed gives the same files with every library.
class TVariedProtocols
{
public:
    // The generator that draws the protocols.
    class TNumbers;

    explicit TVariedProtocols(quint32 seed = 2024);
    ~TVariedProtocols();

    // Saves the next protocol of the series under the name.
    void Save(const QString &fileName);
    // The next `count` protocols, "p0.zer" and on, in the folder.
    QStringList SaveAll(const QString &folder, int count);

private:
    std::unique_ptr<TNumbers> FNumbers;
};

} // namespace ConverterTest
