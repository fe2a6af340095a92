#pragma once
// GameObject: a named, tagged node of a scene with a transform, ordered children and components.
// Objects are made by scene builders, templates or game code, and owned by their parent (or by
// their scene, at the root). They are destroyed at the end of the frame in which that is asked.

#include "Component.h"
#include "Object.h"
#include "Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class Scene;

class GameObject : public Object {
public:
    /// A new active object at the root of the current scene (or under `parent`).
    static GameObject& create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    GameObject* parent() const { return m_parent; }
    /// Moves the object under `newParent` (nullptr: the scene root), keeping its world pose
    /// unless `worldPositionStays` is false.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return m_children.size(); }
    GameObject& child(std::size_t index) const { return *m_children.at(index); }
    std::vector<GameObject*> children() const;
    /// A child by name, or a path of names below this object ("Panel/Ok").
    GameObject* findChild(std::string_view path) const;
    int siblingIndex() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : m_components)
            if (auto* t = c->template as<T>(); t && !c->isDestroyPending()) return t;
        return nullptr;
    }
    /// The component that the object is known to have (a builder just added it); a missing one
    /// is an error in the builder and raises std::logic_error naming both.
    template <class T>
    T& requireComponent() const {
        if (T* t = getComponent<T>()) return *t;
        throwMissingComponent(T::staticClassInfo().name);
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = c->template as<T>(); t && !c->isDestroyPending()) out.push_back(t);
        return out;
    }
    /// On this object or its descendants (depth first); inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : m_children)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// On this object or its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Calls `method` on every behaviour of this object that has it in its table. With
    /// RequireReceiver, an object where none has it gets an error line; nothing fails.
    void sendMessage(std::string_view method, Argument arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    Scene* scene() const;
    Engine& engine() const { return m_engine; }

    /// The first active object with this name (or path "Root/Child") in the loaded scenes.
    static GameObject* find(std::string_view nameOrPath);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Scene;
    GameObject(Engine& engine, std::string name);
    void attach(std::unique_ptr<Component> component);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (const auto& child : m_children) child->collectInChildren<T>(out, includeInactive);
    }

    Engine& m_engine;
    Scene* m_scene = nullptr;
    Transform m_transform;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    [[noreturn]] void throwMissingComponent(const std::string& className) const;
    GameObject* m_parent = nullptr;
    std::uint32_t m_hierarchyIndex = 0;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::getComponent() const {
    return m_gameObject->getComponent<T>();
}
template <class T>
T& Component::requireComponent() const {
    return m_gameObject->requireComponent<T>();
}

/// A template of scene objects: a builder that fills a fresh object tree each time it is copied.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};
using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef makePrefab(std::string name, std::function<void(GameObject& root)> build) {
    return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build)});
}

/// Switches an object on or off through a reference a scene may have left empty.
inline void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

} // namespace engine
