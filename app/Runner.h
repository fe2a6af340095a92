#pragma once
// Runs the game: an Engine with every scene registered, driven headless frame by frame or by the
// window's clock.

#include "CommandLine.h"
#include "engine/core/Engine.h"

#include <optional>

namespace engine {
class Renderer;
}

namespace app {

/// Returns the process exit status.
int runGame(const Options& options);

/// The engine settings the options ask for.
engine::EngineConfig engineConfigFor(const Options& options);
/// Everything runGame does before the first frame: the configuration server, the scenes, the
/// timeline (read beforehand), the modules (and the audit when asked), the first scene's load.
/// Nothing (after an error line) when the scene cannot be had.
engine::Renderer* setUpGame(engine::Engine& engine, const Options& options,
                            std::optional<engine::InputTimeline> timeline = std::nullopt);

} // namespace app
