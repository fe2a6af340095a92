/*
 * Steps the engine frame by frame against a steady clock, which changes to the system time cannot
 * disturb.
 */
#include "StepUntil.h"

#include <thread>

namespace testing_support {

bool stepUntil(engine::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        engine.step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support
