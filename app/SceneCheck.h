#pragma once
// Lists and checks the scenes as they are built: `stuntdrive --dump-scene NAME` prints a scene's
// object tree with every component's fields; `stuntdrive --check-scenes` builds every registered
// scene (and the other starts the catalogue names) headless, runs its first frames and reports
// the wiring faults a player would meet.

#include "engine/core/Scene.h"
#include "engine/core/SceneOverrides.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

/// One finding of the checker, with the object it is about ("Canvas/Panel/Ok").
struct SceneProblem {
    std::string objectPath;
    std::string text;
};

/// Checks the scene that is loaded now. The audit must have watched its build and first frames.
class SceneChecker {
public:
    /// Frames the checker runs after the scene is built, so that start-time code has run.
    static constexpr int kStartFrames = 3;

    explicit SceneChecker(engine::Engine& engine) : m_engine(engine) {}

    /// Loads `scene` (after `prepare` ran on the fresh engine), runs its first frames and checks.
    std::vector<SceneProblem> check(const std::string& scene, const std::function<void()>& prepare = {});

private:
    engine::Engine& m_engine;
};

/// Prints the object tree of a scene as its builder made it, with every component's fields.
void printSceneTree(const engine::Scene& scene, std::ostream& out);

/// The command-line tools: each makes engines of its own on `dataDir` (empty: a scratch folder).
int dumpScene(const std::string& scene, const std::string& resourcesDir,
              const std::optional<engine::SceneOverrides>& overrides = {});
int checkScenes(const std::string& resourcesDir, const std::optional<engine::SceneOverrides>& overrides = {});

} // namespace app
