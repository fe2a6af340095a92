#pragma once
// Process-wide values that the game keeps in statics (flags, counters, single instances).
// Each one remembers its initial value and is put back to it whenever an Engine is made, so a
// test that makes a fresh Engine sees the statics exactly as a freshly started process would.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class ProcessStatics {
public:
    /// Puts every registered static back to its initial value.
    static void resetAll();
    static void add(void* owner, std::function<void()> reset);
    static void remove(void* owner);
};

template <class T>
class ProcessStatic {
public:
    ProcessStatic() : ProcessStatic(T{}) {}
    ProcessStatic(T initial) : m_initial(initial), m_value(std::move(initial)) {
        ProcessStatics::add(this, [this] { m_value = m_initial; });
    }
    ~ProcessStatic() { ProcessStatics::remove(this); }
    ProcessStatic(const ProcessStatic&) = delete;
    ProcessStatic& operator=(const ProcessStatic&) = delete;

    template <class U>
    ProcessStatic& operator=(U&& value) {
        m_value = std::forward<U>(value);
        return *this;
    }

    T& get() { return m_value; }
    const T& get() const { return m_value; }
    operator T&() { return m_value; }
    operator const T&() const { return m_value; }
    /// Lets a static Ref or record be used with -> directly (Instance->field).
    T& operator->() { return m_value; }

private:
    T m_initial;
    T m_value;
};

} // namespace engine
