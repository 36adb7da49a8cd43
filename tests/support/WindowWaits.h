#pragma once

#include <QTest>
#include <QWidget>

namespace ZerTest {

// How long a test waits for the window system to show or activate a window. It only
// stops a hung test: a busy machine may take seconds, which is no fault.
inline constexpr int WindowWaitMs = 30000;

inline bool WaitForWindowExposed(QWidget *window)
{
    return QTest::qWaitForWindowExposed(window, WindowWaitMs);
}

inline bool WaitForWindowActive(QWidget *window)
{
    return QTest::qWaitForWindowActive(window, WindowWaitMs);
}

} // namespace ZerTest
