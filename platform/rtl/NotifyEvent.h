#pragma once

#include <functional>

class QObject;

// The component library's plain event: a handler that is told which object raised it.
// An empty handler means the event is not assigned.
using TNotifyEvent = std::function<void(QObject *Sender)>;
