#pragma once
// Object: the base of everything that lives in a scene, and Ref<T>, the checked handle that
// every long-lived reference uses. A Ref to a destroyed object reads as empty; using it as if
// it were there raises MissingReferenceError, which the frame loop reports in the log.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

/// Raised when an empty reference is dereferenced; the engine catches it around every callback.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Shared between an object and every Ref to it; cleared when the object dies.
struct Lifeline {
    bool isAlive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    std::uint64_t instanceId() const { return m_instanceId; }

    /// True once destruction was requested; the object stays usable until the frame's end.
    bool isDestroyPending() const { return m_isDestroyPending; }

    const std::shared_ptr<Lifeline>& lifeline() const { return m_lifeline; }

protected:
    void markDestroyPending() { m_isDestroyPending = true; }
    friend class Engine;

private:
    std::string m_name;
    std::uint64_t m_instanceId;
    std::shared_ptr<Lifeline> m_lifeline;
    bool m_isDestroyPending = false;
};

/// A weak, checked reference. Empty when default-made, made from nullptr, or when its target died.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target) {
        if (target) m_lifeline = target->lifeline();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (m_lifeline && m_lifeline->isAlive) ? m_target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& deref() const {
        T* target = get();
        if (!target) {
            throw MissingReferenceError(m_lifeline ? "the referenced object has been destroyed"
                                                   : "the reference is not set");
        }
        return *target;
    }

    T* m_target = nullptr;
    std::shared_ptr<Lifeline> m_lifeline;
};

} // namespace engine
