#pragma once
// Cursor: locking the mouse pointer to the window, for cameras steered by the mouse. While
// locked the pointer is hidden and mouse movement still reads on the "Mouse X" and "Mouse Y"
// axes, however far it goes. Headless, the lock is only remembered.

namespace engine {

struct Cursor {
    static bool isLocked();
    static void setLocked(bool locked);
};

} // namespace engine
