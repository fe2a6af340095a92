#include "Component.h"

#include "CaughtError.h"
#include "Engine.h"
#include "GameObject.h"
#include "Log.h"
#include "SceneAudit.h"

namespace engine {

Transform& Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::tag() const { return m_gameObject->tag(); }
bool Component::compareTag(std::string_view tag) const { return m_gameObject->compareTag(tag); }

// collectProperties() works from the root class down, so "enabled" is entered before the
// properties of derived classes.
void Component::bindProperties(PropertyTable& t) { t.property("enabled", &Component::m_enabled); }

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Engine& e = m_gameObject->engine();
    // While the scene is being built, before the component is awake, on an inactive object or once
    // destruction is pending, only the flag changes and setLive() is not called.
    if (!e.isBuilding() && m_isAwake && m_gameObject->activeInHierarchy() && !isDestroyPending())
        e.setLive(*this, enabled);
}

void Component::invokeGuarded(Component& target, std::string_view what, const std::function<void()>& call) {
    try {
        FrameTimer::Scope timed(FrameTimer::Part::Behaviours);
        call();
    } catch (const MissingReferenceError& ex) {
        Debug::logError("MissingReferenceException in ", target.classInfo().name, ".", what, ": ", ex.what());
    } catch (...) {
        Debug::logError("Exception in ", target.classInfo().name, ".", what, ": ", describeCaughtException());
    }
}

void guardListener(const std::function<void()>& call) {
    try {
        FrameTimer::Scope timed(FrameTimer::Part::Behaviours);
        call();
    } catch (...) {
        Debug::logError("Exception in an event listener: ", describeCaughtException());
    }
}

void invokeMissingMethod(const Component& target, std::string_view method) {
    SceneAudit::reportMissingCall(target.gameObject(), target.classInfo().name, method);
    Debug::logError("Trying to Invoke method: ", target.classInfo().name, ".", method, " couldn't be called.");
}

// ---------------------------------------------------------------------------------------------
// Behaviour

void Behaviour::invoke(std::string_view method, double delay) {
    // Checked now, so a wrong name is reported at the call and not after the delay. has() looks at
    // methods only: a name bound just as a routine counts as missing.
    if (!classInfo().methods.has(method)) return invokeMissingMethod(*this, method);
    // The name is copied because the text behind the view may be gone when the delay ends. The
    // rate of 0 asks for a single call.
    gameObject().engine().scheduler().schedule(*this, std::string(method), delay, 0.0);
}

void Behaviour::invokeRepeating(std::string_view method, double delay, double rate) {
    if (!classInfo().methods.has(method)) return invokeMissingMethod(*this, method);
    // Written as a negated test so that NaN is caught too; rate <= 0.0 would let it through.
    if (!(rate > 0.0)) {
        Debug::logError("InvokeRepeating of ", classInfo().name, ".", method, " needs a rate above 0; calling it once");
        rate = 0.0;
    }
    gameObject().engine().scheduler().schedule(*this, std::string(method), delay, rate);
}

void Behaviour::cancelInvoke(std::string_view method) { gameObject().engine().scheduler().cancel(*this, method); }
void Behaviour::cancelInvoke() { gameObject().engine().scheduler().cancelAll(*this); }
bool Behaviour::isInvoking(std::string_view method) const {
    return gameObject().engine().scheduler().isScheduled(*this, method);
}
bool Behaviour::isInvoking() const { return gameObject().engine().scheduler().isScheduled(*this); }

RoutineHandle Behaviour::startCoroutine(Routine routine) {
    // Only the object's active state counts here, not the component's enabled flag. A refused
    // routine is destroyed with the parameter, and the caller gets a default handle.
    if (!gameObject().activeInHierarchy()) {
        Debug::logError("Coroutine couldn't be started because the game object '", gameObject().name(),
                        "' is inactive!");
        return {};
    }
    return gameObject().engine().routines().start(*this, std::move(routine));
}

RoutineHandle Behaviour::startCoroutine(std::string_view name, Argument arg) {
    const auto* thunk = classInfo().methods.routine(name);
    // Tested before the active state, so a missing routine is reported even on an inactive object.
    if (!thunk) {
        SceneAudit::reportMissingCall(gameObject(), classInfo().name, name);
        Debug::logError("Coroutine '", name, "' couldn't be started: ", classInfo().name, " has no such routine");
        return {};
    }
    if (!gameObject().activeInHierarchy()) {
        Debug::logError("Coroutine couldn't be started because the game object '", gameObject().name(),
                        "' is inactive!");
        return {};
    }
    Routine routine;
    // Creating the routine runs the bound function, so it is guarded: an exception there is logged
    // under the routine's name.
    invokeGuarded(*this, name, [&] { routine = (*thunk)(*this, arg); });
    // The name goes along so that stopCoroutine(name) has something to match; the overload taking
    // a Routine passes none.
    return gameObject().engine().routines().start(*this, std::move(routine), std::string(name));
}

void Behaviour::stopCoroutine(RoutineHandle handle) { gameObject().engine().routines().stop(handle); }
void Behaviour::stopCoroutine(std::string_view name) { gameObject().engine().routines().stopByName(*this, name); }
void Behaviour::stopAllCoroutines() { gameObject().engine().routines().stopAll(*this); }

void Behaviour::sendMessage(std::string_view method, Argument arg, SendMessageOptions options) const {
    // Goes through the game object, not straight to this component's own method table.
    gameObject().sendMessage(method, std::move(arg), options);
}

} // namespace engine
