#pragma once
// Component: anything attached to a scene object. It has an enabled switch and the lifecycle
// hooks the engine calls; Behaviour adds what game scripts use (timed calls, routines, messages).
//
// Lifecycle (the rules every behaviour can rely on):
//   awake        once, when the object is first active in the hierarchy (after a scene or
//                template has been built, so fields set by the builder are in place)
//   onEnable     each time it becomes enabled on an active object
//   start        once, before its first update, fixed update or late update
//   update, fixedUpdate, lateUpdate, onGUI
//                every frame / physics step, only while enabled on an active object; only
//                classes that override a hook are walked for it
//   onDisable    each time it stops being enabled on an active object (also before destruction)
//   onDestroy    once, when it is destroyed, if it had awoken
// Trigger and collision hooks follow the same rule: none for a disabled component or an
// inactive object.

#include "ClassInfo.h"
#include "FrameTimer.h"
#include "Object.h"
#include "Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    using BaseClass = void;
    using DeclaredClass = Component;
    static void bindMethods(MethodTable&) {}
    static void bindProperties(PropertyTable& t);
    static const ClassInfo& staticClassInfo() { return classInfoOf<Component>("Component"); }
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }

    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return m_isLive; }

    template <class T>
    T* getComponent() const;
    /// The component its object is known to have; see GameObject::requireComponent.
    template <class T>
    T& requireComponent() const;

    /// This component as a T, or nothing; by the engine's class information where T has its own.
    template <class T>
    T* as() {
        if constexpr (HasOwnClassInfo<T>) {
            return classInfo().isA(T::staticClassInfo()) ? static_cast<T*>(this) : nullptr;
        } else {
            return dynamic_cast<T*>(this);
        }
    }
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<T>();
    }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    /// Runs `call` for this component, reporting (not propagating) any error it raises.
    static void invokeGuarded(Component& target, std::string_view what, const std::function<void()>& call);

private:
    friend class Engine;
    friend class GameObject;
    // The flags first: they fill the padding at the end of Object, which keeps every component,
    // and so the memory a walk over many of them reads, a few bytes smaller.
    bool m_enabled = true;
    bool m_isAwake = false;
    bool m_isStarted = false;
    bool m_isLive = false;
    bool m_isStartQueued = false;
    int m_hookSlots[kWalkedHookCount] = {-1, -1, -1, -1};
    GameObject* m_gameObject = nullptr;
};

/// `component` as a T, or nothing (also for no component); see Component::as.
template <class T>
T* componentAs(Component* component) {
    return component ? component->template as<T>() : nullptr;
}

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// The base of the game's behaviours.
class Behaviour : public Component {
    SD_COMPONENT(Behaviour, Component)

public:
    /// Calls the operation `method` of this behaviour's table after `delay` seconds of game time.
    void invoke(std::string_view method, double delay);
    /// The same, then every `rate` seconds until cancelled.
    void invokeRepeating(std::string_view method, double delay, double rate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    /// Starts a routine owned by this behaviour; its first step runs before this returns.
    RoutineHandle startCoroutine(Routine routine);
    /// Starts the routine `name` of this behaviour's table, with an optional argument.
    RoutineHandle startCoroutine(std::string_view name, Argument arg = {});
    void stopCoroutine(RoutineHandle handle);
    /// Stops the routines that were started by this name.
    void stopCoroutine(std::string_view name);
    void stopAllCoroutines();

    void sendMessage(std::string_view method, Argument arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
};

/// Logs the error for a call by name that the class's table does not have.
void invokeMissingMethod(const Component& target, std::string_view method);
/// Runs a listener that belongs to no behaviour; whatever it throws is logged and the next
/// listener runs.
void guardListener(const std::function<void()>& call);

/// An event that controls raise (a click, a changed value): an ordered list of bound calls.
/// Bindings to a behaviour are skipped once that behaviour is gone.
template <class... Args>
class Event {
public:
    /// A plain callable.
    void addListener(std::function<void(Args...)> call) { m_calls.push_back({{}, false, std::move(call)}); }
    /// A typed operation of a behaviour.
    template <class T>
    void connect(T& target, void (T::*method)(Args...)) {
        Ref<Component> ref(&target);
        m_calls.push_back({ref, true, [ref, method](Args... args) {
                               if (auto* t = static_cast<T*>(ref.get())) (t->*method)(args...);
                           }});
    }
    /// An argument-less operation by name, through the behaviour's table.
    void connect(Component& target, std::string method);
    void removeAllListeners() { m_calls.clear(); }
    std::size_t listenerCount() const { return m_calls.size(); }

    void invoke(Args... args) const {
        // A call may rebind the event; walk a copy.
        auto calls = m_calls;
        for (const auto& c : calls) {
            if (c.isBound && !c.target) continue;
            if (c.isBound) {
                Component::invokeGuarded(*c.target, "event", [&] { c.call(args...); });
            } else {
                guardListener([&] { c.call(args...); });
            }
        }
    }

private:
    struct Binding {
        Ref<Component> target;
        bool isBound;
        std::function<void(Args...)> call;
    };
    std::vector<Binding> m_calls;
};

template <class... Args>
void Event<Args...>::connect(Component& target, std::string method) {
    Ref<Component> ref(&target);
    if (!target.classInfo().methods.has(method)) {
        invokeMissingMethod(target, method);
        return;
    }
    m_calls.push_back({ref, true, [ref, method](Args...) {
                           if (Component* t = ref.get())
                               if (const auto* thunk = t->classInfo().methods.method(method)) (*thunk)(*t, {});
                       }});
}

/// Which of the per-frame hooks the class T overrides.
template <class T>
std::uint32_t overriddenHooks() {
    std::uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>)
        hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>)
        hooks |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), decltype(&Component::onGUI)>) hooks |= kHookGui;
    return hooks;
}

} // namespace engine
