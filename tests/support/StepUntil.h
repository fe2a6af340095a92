#pragma once
// Runs an engine's frames until something has happened, for tests that wait on real work (web
// requests to a local server): frames of 1/60 s, with a millisecond of real time between them so
// sockets and servers move, for at most `limit` of real time.

#include "engine/core/Engine.h"

#include <chrono>
#include <functional>

namespace testing_support {

/// True once `done` holds (tested after each frame); false if `limit` passed first.
bool stepUntil(engine::Engine& engine, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(5));

} // namespace testing_support
