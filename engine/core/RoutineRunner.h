#pragma once
// Owns every running routine and resumes each when what it waits for has come.

#include "Object.h"
#include "Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Time;

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : m_time(time) {}
    ~RoutineRunner();

    /// Takes the routine over and runs its first step at once. `name` is set for routines started
    /// by name, which can then be stopped by name.
    RoutineHandle start(Component& owner, Routine routine, std::string name = {});
    void stop(RoutineHandle handle);
    void stopByName(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t count() const;

    /// Resumes every routine whose wait is over (the routine phase of the frame).
    void resumeReady();
    /// Resumes the routines that wait for the end of the frame.
    void resumeEndOfFrame();
    /// Drops everything (the engine is shutting down).
    void clear();

private:
    struct Entry {
        std::uint64_t id;
        Routine routine;
        Ref<Component> owner;
        std::string name;
        bool isRunning = false;
        bool isStopRequested = false;
    };

    bool isReady(const Entry& e, bool endOfFrame) const;
    bool isReadyGuarded(Entry& e, bool endOfFrame);
    void resume(Entry& e);
    void compact();
    Entry* find(std::uint64_t id) const;

    const Time& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_nextId = 1;
    bool m_needsCompaction = false;
    // While a pass walks the list, entries are only marked; the pass compacts when it is done.
    int m_walkDepth = 0;
};

} // namespace engine
