#pragma once
// Stepped routines: C++20 coroutines that a behaviour starts and the engine resumes. A routine
// takes its first step at once when started and then waits on one of the engine's awaitables:
//
//     engine::Routine Fader::fadeOut() {
//         while (alpha > 0) { alpha -= dt; co_await engine::NextFrame{}; }
//         co_await engine::WaitForSeconds{1.0};
//     }
//
// Only those awaitables are accepted (anything else fails to compile). A routine belongs to the
// behaviour that started it and dies with it, or when its object is deactivated.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class Component;
class RoutineRunner;

/// Resume at the next frame.
struct NextFrame {};
/// Resume once this many seconds of game time have passed (at the earliest, the next frame).
struct WaitForSeconds {
    double seconds = 0.0;
};
/// Resume after this many seconds of real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    double seconds = 0.0;
};
/// Resume at the end of this frame, after rendering and the GUI pass.
struct EndOfFrame {};
/// Resume at the first frame at which the condition holds (tested once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

/// Anything with progress that finishes later: a scene load, a web request.
class AsyncWork {
public:
    virtual ~AsyncWork() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

/// A started routine, as returned by startCoroutine; co_await it to wait until it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// What a suspended routine waits for.
struct RoutineWait {
    struct Frame { std::int64_t after; };
    struct GameTime { double until; std::int64_t after; };
    struct RealTime { double until; std::int64_t after; };
    struct FrameEnd {};
    struct Condition { std::function<bool()> test; };
    struct Work { std::shared_ptr<const AsyncWork> work; };
    struct Child { std::uint64_t id; };
    std::variant<Frame, GameTime, RealTime, FrameEnd, Condition, Work, Child> what{Frame{0}};
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        RoutineRunner* runner = nullptr;
        Component* owner = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type& promise;
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { promise.wait = std::move(wait); }
            void await_resume() const noexcept {}
        };
        // The only things a routine may wait on.
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(EndOfFrame);
        Awaiter await_transform(WaitUntil w);
        /// A scene load, a web request: anything derived from AsyncWork.
        template <class W>
            requires std::is_base_of_v<AsyncWork, W>
        Awaiter await_transform(std::shared_ptr<W> work) {
            return {*this, {RoutineWait::Work{std::move(work)}}};
        }
        Awaiter await_transform(RoutineHandle child);
        /// Starts a nested routine on the same owner and waits for it (it may finish at once).
        struct ChildAwaiter {
            promise_type& promise;
            RoutineHandle child;
            bool await_ready() const noexcept;
            void await_suspend(std::coroutine_handle<>) { promise.wait.what = RoutineWait::Child{child.id}; }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& nested);
        // Nothing else can be awaited: with await_transform declared, any other type fails to compile.
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    std::coroutine_handle<promise_type> handle() const { return m_handle; }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    void destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    std::coroutine_handle<promise_type> m_handle;
};

} // namespace engine
