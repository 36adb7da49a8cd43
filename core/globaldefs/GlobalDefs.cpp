/*
 * Gives the general definitions their texts, draws new random identifiers that avoid 0, the 32-bit
 * extremes and, when a list is given, that list's existing keys, and reads an item's key as an
 * integer.
 */
#include "core/globaldefs/GlobalDefs.h"

#include "core/itemlists/ItemLists.h"
#include "core/support/Translate.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <limits>

QString GlobalDefsTranslate(const QString &key)
{
    return Translate(TTextLevel::Family, TTextLevel::Base, key);
}

namespace {

QRandomGenerator &IdGenerator()
{
    // Only the low 32 bits of the millisecond clock seed the generator, and only once, on the
    // first call.
    static QRandomGenerator generator{quint32(QDateTime::currentMSecsSinceEpoch())};
    return generator;
}

// Every 32-bit value except 0 and the two extremes, each equally likely.
qint32 DrawId()
{
    for (;;) {
        const auto id = qint32(IdGenerator().generate());
        if (id != 0 && id != std::numeric_limits<qint32>::min() && id != std::numeric_limits<qint32>::max())
            return id;
    }
}

} // namespace

qint32 NewRandomId(const TCustomItemList *list)
{
    qint32 id = DrawId();
    while (list && list->HasKey(id))
        id = DrawId();
    return id;
}

qint32 ItemId(const TCustomItemList &item)
{
    return item.IsRoot() ? 0 : item.KeyAsInteger();
}
