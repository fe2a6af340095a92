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
    Engine* engine = Engine::currentOrNull();
    if (Renderer* renderer = engine ? engine->module<Renderer>() : nullptr)
        if (Window* window = renderer->window()) window->setMouseLocked(locked);
}

} // namespace engine
