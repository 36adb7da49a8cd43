#pragma once

#include "platform/rtl/TObject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The process-wide registry of classes that can be created by their name, as the
// readers of stored files do. Each program registers its classes explicitly at the
// start of main (no reliance on static initialisation order).
using TObjectFactory = std::function<std::unique_ptr<TObject>()>;

// Registers (or replaces) the factory of a class name. Names compare exactly.
void RegisterClass(const QString &name, TObjectFactory factory);

template <class T>
void RegisterClass()
{
    RegisterClass(T::StaticClassName(), [] { return std::unique_ptr<TObject>(new T()); });
}

bool IsClassRegistered(const QString &name);

// A new object of the named class; nullptr when the name is not registered.
std::unique_ptr<TObject> CreateObjectByName(const QString &name);

// The registered names, sorted.
QStringList RegisteredClassNames();

// Forgets every registration (tests only).
void ClearClassRegistry();
