#pragma once
// Scenes: named builders that fill a fresh set of root objects. One scene is loaded at a time;
// objects marked to survive loads live on in a scene of their own. A load asked for during a
// frame replaces the current scene at the end of that frame, so the new scene runs next frame.

#include "GameObject.h"
#include "Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class Scene {
public:
    const std::string& name() const { return m_name; }
    /// A new object at the root of this scene, or under `parent`.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    bool isPersistent() const { return m_isPersistent; }
    Engine& engine() const { return m_engine; }

private:
    friend class Engine;
    friend class GameObject;
    Scene(Engine& engine, std::string name, bool isPersistent)
        : m_engine(engine), m_name(std::move(name)), m_isPersistent(isPersistent) {}

    Engine& m_engine;
    std::string m_name;
    bool m_isPersistent;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

/// An asynchronous scene load. Progress runs from 0 to 0.9 while loading; the scene is built and
/// becomes active when the load is finished and activation is allowed, and then progress is 1.
class SceneLoad : public AsyncWork {
public:
    bool isDone() const override { return m_isDone; }
    float progress() const override { return m_progress; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return m_sceneName; }

private:
    friend class Engine;
    friend class SceneManager;
    std::string m_sceneName;
    int m_framesLoaded = 0;
    float m_progress = 0.0f;
    bool m_isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    /// Registers a scene; every alias loads the same scene under the first name.
    void registerScene(std::string name, Builder builder, std::vector<std::string> aliases = {});
    bool hasScene(std::string_view name) const;
    /// Every registered scene by its first name, in name order (aliases left out).
    std::vector<std::string> sceneNames() const {
        std::vector<std::string> names;
        for (const auto& entry : m_builders) names.push_back(entry.first);
        return names;
    }
    /// The name a request resolves to ("GamePlay" → "Gameplay"), or nothing when unknown.
    std::optional<std::string> resolve(std::string_view name) const;

    /// Replaces the current scene at the end of this frame. Unknown names are logged and ignored.
    void loadScene(std::string_view name);
    /// Starts an asynchronous load; nothing (and a log line) when the name is unknown.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);

    const std::string& activeSceneName() const;
    Scene& activeScene() const;

    /// How many frames an asynchronous load takes before its scene can be activated.
    void setAsyncLoadFrames(int frames) { m_asyncLoadFrames = frames < 1 ? 1 : frames; }

private:
    friend class Engine;
    explicit SceneManager(Engine& engine) : m_engine(engine) {}

    Engine& m_engine;
    std::map<std::string, Builder, std::less<>> m_builders;
    std::map<std::string, std::string, std::less<>> m_aliases;
    std::optional<std::string> m_pendingLoad;
    std::vector<std::shared_ptr<SceneLoad>> m_asyncLoads;
    int m_asyncLoadFrames = 8;
};

} // namespace engine
