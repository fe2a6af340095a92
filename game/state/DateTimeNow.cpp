// The device's date and time, apart from the text forms so that the readers of saved date-times
// build on their own (the fuzz target of DateTimeText has no engine).

#include "DateTimeText.h"

#include "engine/core/Engine.h"

namespace game::state {

std::time_t DateTimeText::now() {
    if (engine::Engine* running = engine::Engine::currentOrNull()) return running->application().wallClockNow();
    return std::time(nullptr);
}

} // namespace game::state
