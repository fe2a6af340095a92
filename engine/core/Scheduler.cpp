/*
 * Keeps delayed and repeating calls by method name and runs the due ones in time order. Cancelling
 * only marks a call; runDue() tests for that as it goes and erases dead calls at its end. The list
 * keeps iterators valid while a running method schedules more calls, which wait for the next
 * runDue().
 */
#include "Scheduler.h"

#include "Component.h"
#include "Time.h"

#include <algorithm>
#include <queue>
#include <vector>

namespace engine {

void Scheduler::schedule(Component& target, std::string method, double delay, double rate) {
    // The negated test also catches NaN, which would make a due time that no clock value reaches.
    if (!(delay >= 0.0)) delay = 0.0;
    m_calls.push_back(Call{&target, &target, std::move(method), m_time.time() + delay, rate, m_nextOrder++});
}

void Scheduler::cancel(const Component& target, std::string_view method) {
    for (auto& c : m_calls)
        if (c.targetAddress == &target && c.method == method) c.isCancelled = true;
}

void Scheduler::cancelAll(const Component& target) {
    for (auto& c : m_calls)
        if (c.targetAddress == &target) c.isCancelled = true;
}

bool Scheduler::isScheduled(const Component& target, std::string_view method) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return isLive(c) && c.targetAddress == &target && c.method == method; });
}

bool Scheduler::isScheduled(const Component& target) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return isLive(c) && c.targetAddress == &target; });
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(m_calls.begin(), m_calls.end(), isLive));
}

void Scheduler::runDue() {
    const double now = m_time.time();
    using It = std::list<Call>::iterator;
    // priority_queue puts the greatest element on top, so the reversed comparison yields the
    // earliest call; equal times run in scheduling order.
    auto later = [](It a, It b) { return a->due != b->due ? a->due > b->due : a->order > b->order; };
    std::priority_queue<It, std::vector<It>, decltype(later)> due(later);
    for (It it = m_calls.begin(); it != m_calls.end(); ++it)
        if (isLive(*it) && it->due <= now) due.push(it);

    while (!due.empty()) {
        It it = due.top();
        due.pop();
        // An earlier call of this pass may have cancelled this one, or destroyed its target.
        if (!isLive(*it)) continue;
        Component* target = it->target.get();
        // With due 1.0, rate 0.5 and now 2.1, the call runs for 1.0, 1.5 and 2.0 and is left due
        // at 2.5.
        if (it->rate > 0.0) {
            it->due += it->rate;
        } else {
            it->isSpent = true;
        }
        if (const auto* thunk = target->classInfo().methods.method(it->method))
            Component::invokeGuarded(*target, it->method, [&] { (*thunk)(*target, {}); });
        // A repeat that is still due (a long frame) runs again in this pass, in time order.
        if (isLive(*it) && it->rate > 0.0 && it->due <= now) due.push(it);
    }
    m_calls.remove_if([](const Call& c) { return !isLive(c); });
}

} // namespace engine
