/*
 * Builds and edits the tree of game objects, delivers messages by name and finds objects by name,
 * path or tag. Ownership runs downwards: a scene holds its roots and a parent its children, while
 * plain parent and scene pointers lead back up and must change together with the lists. Creating,
 * moving or switching an object ends in Engine::refreshActive, after the links are in place. The
 * static lookups walk the engine's roots depth first and pass over inactive objects and those
 * awaiting destruction.
 */
#include "GameObject.h"

#include "Engine.h"
#include "Log.h"
#include "SceneAudit.h"
#include "Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : m_engine(engine), m_transform(*this) {
    setName(std::move(name));
}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    m_children.clear();
    m_components.clear();
}

// With a parent, the new object joins the parent's scene, which need not be the active one.
GameObject& GameObject::create(std::string name, GameObject* parent) {
    return Engine::current().activeScene().createObject(std::move(name), parent);
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    SceneAudit::reportActivation(*this, active);
    m_engine.refreshActive(*this);
}

// Null makes the object a root of the active scene, even if it came from under a parent in another
// scene. A root given null again returns at once and stays in its scene.
void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    // The walk starts at newParent itself, so making an object its own parent is refused too. A
    // cycle would leave the objects owning each other, cut off from any scene.
    for (GameObject* p = newParent; p; p = p->m_parent)
        if (p == this) {
            Debug::logError("Cannot make '", name(), "' a child of its own descendant '", newParent->name(), "'");
            return;
        }
    // The world pose has to be read while the old parent link still stands.
    glm::vec3 worldPos = m_transform.position();
    glm::quat worldRot = m_transform.rotation();
    glm::vec3 worldScale = m_transform.lossyScale();
    Scene* targetScene = newParent ? newParent->m_scene : &m_engine.activeScene();
    std::unique_ptr<GameObject> self = m_engine.detach(*this);
    m_engine.hierarchyReordered();
    m_parent = newParent;
    if (newParent) {
        newParent->m_children.push_back(std::move(self));
    } else {
        targetScene->m_roots.push_back(std::move(self));
    }
    // Each object stores its own scene pointer, so the whole subtree is updated, not just its top.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_scene = targetScene;
        for (auto& c : o->m_children) stack.push_back(c.get());
    }
    if (worldPositionStays) {
        m_transform.setPosition(worldPos);
        m_transform.setRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform().lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the
        // parent's scale is 0, the world value is kept.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_transform.setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                   safeDiv(worldScale.z, parentScale.z)});
    }
    m_engine.refreshActive(*this);
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(m_children.size());
    for (const auto& c : m_children) out.push_back(c.get());
    return out;
}

// Each part of the path takes the first child of that name, inactive ones included. For
// "Body/Wheel" the first pass finds Body and leaves "Wheel"; the second finds no slash and empties
// the path. An empty path gives null, not this object.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->m_children)
            if (c->name() == part && !c->isDestroyPending()) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

// Siblings awaiting destruction still count towards the index.
int GameObject::siblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The component is linked and owned before the engine hears of it.
void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    m_engine.onAttached(c);
}

void GameObject::sendMessage(std::string_view method, Argument arg, SendMessageOptions options) {
    bool received = false;
    if (m_activeInHierarchy) {
        // A handler may add or destroy components, so the loop runs over a copy of weak
        // references: those gone by their turn are skipped, and those added meanwhile do not get
        // this message.
        std::vector<Ref<Component>> targets;
        for (auto& c : m_components) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || c->isDestroyPending()) continue;
            if (const auto* thunk = c->classInfo().methods.method(method)) {
                received = true;
                Component::invokeGuarded(*c, method, [&] { (*thunk)(*c, arg); });
            }
        }
    }
    // An inactive object delivers nothing, so it counts as having no receiver.
    if (!received) SceneAudit::reportUnreceivedMessage(*this, method);
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::logError("SendMessage ", method, " has no receiver! (object '", name(), "')");
}

Scene* GameObject::scene() const { return m_scene; }

namespace {

GameObject* findActive(GameObject& o, std::string_view name) {
    if (!o.activeInHierarchy() || o.isDestroyPending()) return nullptr;
    if (o.name() == name) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (GameObject* hit = findActive(o.child(i), name)) return hit;
    return nullptr;
}

void collectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy() || o.isDestroyPending()) return;
    if (o.compareTag(tag)) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectTagged(o.child(i), tag, out);
}

} // namespace

// A plain name matches at any depth, but a path must start at a root. If several roots share the
// first name, each is tried until one holds the rest of the path with an active object at its end.
GameObject* GameObject::find(std::string_view nameOrPath) {
    auto roots = Engine::current().allRoots();
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (GameObject* r : roots)
            if (r->name() == first && r->activeInHierarchy() && !r->isDestroyPending()) {
                GameObject* hit = r->findChild(nameOrPath.substr(slash + 1));
                if (hit && hit->activeInHierarchy()) return hit;
            }
        return nullptr;
    }
    for (GameObject* r : roots)
        if (GameObject* hit = findActive(*r, nameOrPath)) return hit;
    return nullptr;
}

// The whole list is gathered first; the result is the first match in walk order.
GameObject* GameObject::findWithTag(std::string_view tag) {
    auto all = findGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* r : Engine::current().allRoots()) collectTagged(*r, tag, out);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scene

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(m_engine, std::move(name)));
    GameObject& ref = *object;
    // Existing objects keep their relative order when one is added, so only the hierarchy version
    // rises, not the reorder version.
    m_engine.hierarchyChanged();
    if (parent) {
        ref.m_parent = parent;
        ref.m_scene = parent->m_scene;
        parent->m_children.push_back(std::move(object));
    } else {
        ref.m_scene = this;
        m_roots.push_back(std::move(object));
    }
    m_engine.refreshActive(ref);
    return ref;
}

// Destroyed roots stay in the list until the frame's Destruction phase, so they are filtered out
// here.
std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : m_roots)
        if (!r->isDestroyPending()) out.push_back(r.get());
    return out;
}

} // namespace engine
