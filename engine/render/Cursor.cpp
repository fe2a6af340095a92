/*
 * Keeps the mouse lock in one shared flag and passes on only changes of it, to the current
 * renderer's window if there is one.
 */
#include "Cursor.h"

#include "Renderer.h"
#include "engine/core/ProcessStatic.h"

namespace engine {

namespace {
ProcessStatic<bool> s_isLocked{false};
} // namespace

bool Cursor::isLocked() {
    return s_isLocked.get();
}

void Cursor::setLocked(bool locked) {
    if (s_isLocked.get() == locked) return;
    s_isLocked = locked;
    if (Renderer* renderer = Renderer::current())
        if (Window* window = renderer->window()) window->setMouseLocked(locked);
}

} // namespace engine
