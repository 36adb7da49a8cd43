/*
 * Keeps a process-wide map from class names to factories, made on first use, so registration does
 * not depend on static initialisation order. The map's ordering keeps the listed names sorted, and
 * a name registered again replaces its factory.
 */
#include "platform/rtl/ClassRegistry.h"

#include <map>

namespace {
std::map<QString, TObjectFactory> &Registry()
{
    static std::map<QString, TObjectFactory> registry;
    return registry;
}
} // namespace

void RegisterClass(const QString &name, TObjectFactory factory)
{
    Registry()[name] = std::move(factory);
}

bool IsClassRegistered(const QString &name)
{
    return Registry().count(name) != 0;
}

std::unique_ptr<TObject> CreateObjectByName(const QString &name)
{
    const auto found = Registry().find(name);
    if (found == Registry().end())
        return nullptr;
    return found->second();
}

QStringList RegisteredClassNames()
{
    QStringList names;
    for (const auto &entry : Registry())
        names << entry.first;
    return names;
}

void ClearClassRegistry()
{
    Registry().clear();
}
