#include "Routine.h"

#include "CaughtError.h"
#include "Engine.h"
#include "RoutineRunner.h"

namespace engine {

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(NextFrame) {
    return {*this, {RoutineWait::Frame{Engine::current().time().frameCount()}}};
}

// At time 10.0 in frame 100, a wait of 0.5 stores until 10.5 and after 100, so the routine resumes
// in frame 101 or later, once the clock has reached 10.5. The frame number keeps a wait of zero or
// less from resuming within the same frame.
Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    const Time& t = Engine::current().time();
    return {*this, {RoutineWait::GameTime{t.time() + w.seconds, t.frameCount()}}};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    const Time& t = Engine::current().time();
    return {*this, {RoutineWait::RealTime{t.unscaledTime() + w.seconds, t.frameCount()}}};
}

Awaiter Routine::promise_type::await_transform(EndOfFrame) { return {*this, {RoutineWait::FrameEnd{}}}; }

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    return {*this, {RoutineWait::Condition{std::move(w.condition)}}};
}

Awaiter Routine::promise_type::await_transform(RoutineHandle child) { return {*this, {RoutineWait::Child{child.id}}}; }

// start() runs the nested routine's first step before this returns, so the child may have ended
// when await_ready looks. The parent then carries on without suspending. An empty Routine yields
// id 0, which counts as not running, with the same result.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    RoutineHandle child = runner->start(*owner, std::move(nested));
    return {*this, child};
}

bool Routine::promise_type::ChildAwaiter::await_ready() const noexcept {
    return !promise.runner->isRunning(child);
}

// ---------------------------------------------------------------------------------------------

RoutineRunner::~RoutineRunner() { clear(); }

void RoutineRunner::clear() { m_entries.clear(); }

RoutineHandle RoutineRunner::start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->owner = &owner;
    entry->name = std::move(name);
    auto& promise = routine.handle().promise();
    // Runner and owner must be set before the first step, because that step may already await a
    // nested Routine, which uses both.
    promise.runner = this;
    promise.owner = &owner;
    entry->routine = std::move(routine);
    Entry& e = *entry;
    m_entries.push_back(std::move(entry));
    RoutineHandle handle{e.id};
    resume(e);
    return handle;
}

RoutineRunner::Entry* RoutineRunner::find(std::uint64_t id) const {
    for (const auto& e : m_entries)
        if (e && e->id == id) return e.get();
    return nullptr;
}

// Marks the entry without destroying it: the routine may be the one making this call, or a pass
// may be walking the list. isRunning() reports false at once; the coroutine frame goes at a later
// compaction.
void RoutineRunner::stop(RoutineHandle handle) {
    if (Entry* e = find(handle.id)) {
        e->isStopRequested = true;
        m_needsCompaction = true;
    }
}

// Marks all of the owner's routines with this name, so duplicates stop together. Routines started
// without a name are not matched, even by an empty one.
void RoutineRunner::stopByName(const Component& owner, std::string_view name) {
    for (auto& e : m_entries)
        if (e && e->owner.get() == &owner && !e->name.empty() && e->name == name) {
            e->isStopRequested = true;
            m_needsCompaction = true;
        }
}

void RoutineRunner::stopAll(const Component& owner) {
    for (auto& e : m_entries)
        if (e && e->owner.get() == &owner) {
            e->isStopRequested = true;
            m_needsCompaction = true;
        }
    compact();
}

bool RoutineRunner::isRunning(RoutineHandle handle) const {
    Entry* e = find(handle.id);
    return e && !e->isStopRequested && !e->routine.done();
}

std::size_t RoutineRunner::count() const {
    std::size_t n = 0;
    for (const auto& e : m_entries)
        if (e && !e->isStopRequested && !e->routine.done()) ++n;
    return n;
}

bool RoutineRunner::isReady(const Entry& e, bool endOfFrame) const {
    const auto& what = e.routine.handle().promise().wait.what;
    if (endOfFrame) return std::holds_alternative<RoutineWait::FrameEnd>(what);
    std::int64_t frame = m_time.frameCount();
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, RoutineWait::Frame>) return frame > w.after;
            else if constexpr (std::is_same_v<W, RoutineWait::GameTime>)
                return frame > w.after && m_time.time() >= w.until;
            else if constexpr (std::is_same_v<W, RoutineWait::RealTime>)
                return frame > w.after && m_time.unscaledTime() >= w.until;
            else if constexpr (std::is_same_v<W, RoutineWait::FrameEnd>) return false;
            else if constexpr (std::is_same_v<W, RoutineWait::Condition>) return !w.test || w.test();
            else if constexpr (std::is_same_v<W, RoutineWait::Work>) return !w.work || w.work->isDone();
            else return !isRunning(RoutineHandle{w.id});
        },
        what);
}

void RoutineRunner::resume(Entry& e) {
    if (e.isStopRequested || e.routine.done()) return;
    if (!e.owner) {
        e.isStopRequested = true;
        m_needsCompaction = true;
        return;
    }
    e.isRunning = true;
    auto handle = e.routine.handle();
    {
        FrameTimer::Scope timed(FrameTimer::Part::Behaviours);
        handle.resume();
    }
    e.isRunning = false;
    if (auto error = handle.promise().error) {
        handle.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (...) {
            Debug::logError("Routine of ", e.owner ? e.owner->classInfo().name : std::string("?"),
                            " stopped by an error: ", describeCaughtException());
        }
    }
    if (handle.done()) m_needsCompaction = true;
}

void RoutineRunner::resumeReady() {
    // Routines started during this pass took their first step already; they wait for the next.
    ++m_walkDepth;
    const std::size_t count = m_entries.size();
    // New entries are appended beyond count, and m_walkDepth holds compaction off, so an index
    // keeps its entry. Indexing also survives a reallocation of the vector, which iterators would
    // not.
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = m_entries[i].get();
        if (e->isStopRequested || e->routine.done() || e->isRunning) continue;
        if (isReadyGuarded(*e, false)) resume(*e);
    }
    --m_walkDepth;
    compact();
}

bool RoutineRunner::isReadyGuarded(Entry& e, bool endOfFrame) {
    // A wait condition is game code too (a `WaitUntil` predicate that reads an empty reference,
    // say): an error in it ends that routine like an error in its body, never the frame.
    try {
        return isReady(e, endOfFrame);
    } catch (...) {
        Debug::logError("Routine of ", e.owner ? e.owner->classInfo().name : std::string("?"),
                        " stopped by an error in its wait condition: ", describeCaughtException());
    }
    e.isStopRequested = true;
    m_needsCompaction = true;
    return false;
}

// A routine that awaits EndOfFrame again in its step has already been visited, so it waits for the
// next end-of-frame pass.
void RoutineRunner::resumeEndOfFrame() {
    ++m_walkDepth;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = m_entries[i].get();
        if (e->isStopRequested || e->routine.done() || e->isRunning) continue;
        if (isReadyGuarded(*e, true)) resume(*e);
    }
    --m_walkDepth;
    compact();
}

void RoutineRunner::compact() {
    if (!m_needsCompaction || m_walkDepth > 0) return;
    // A routine that is executing right now (it stopped itself, or its owner went away during
    // its own step) is destroyed only after it has suspended.
    std::vector<std::unique_ptr<Entry>> dead;
    std::erase_if(m_entries, [&](std::unique_ptr<Entry>& e) {
        if (e->isRunning) return false;
        if (e->isStopRequested || e->routine.done() || !e->owner) {
            dead.push_back(std::move(e));
            return true;
        }
        return false;
    });
    // Computed before dead.clear(), so that a stop requested by a destructor can set the flag
    // again without being overwritten. Stopped entries kept because they are executing leave it
    // set for a later compaction.
    m_needsCompaction = std::any_of(m_entries.begin(), m_entries.end(),
                                    [](const auto& e) { return e->isStopRequested || e->routine.done(); });
    // Destroying a coroutine frame can run destructors that stop other routines: do it last.
    dead.clear();
}

} // namespace engine
