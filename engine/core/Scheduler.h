#pragma once
// Timed calls by name: a behaviour's own operation, called once after a delay or repeatedly at a
// rate, in game time. Calls scheduled while the due calls are being made wait for the next pass.

#include "Object.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

namespace engine {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : m_time(time) {}

    /// `rate` <= 0 means once. The name must be in the class's table (checked by the caller).
    void schedule(Component& target, std::string method, double delay, double rate);
    void cancel(const Component& target, std::string_view method);
    void cancelAll(const Component& target);
    bool isScheduled(const Component& target, std::string_view method) const;
    bool isScheduled(const Component& target) const;

    /// Makes every call that is due, in the order of their due times.
    void runDue();
    std::size_t pendingCount() const;
    void clear() { m_calls.clear(); }

private:
    struct Call {
        Ref<Component> target;
        const Component* targetAddress;
        std::string method;
        double due;
        double rate;
        std::uint64_t order;
        bool isCancelled = false;
        bool isSpent = false;
    };
    static bool isLive(const Call& c) { return !c.isCancelled && !c.isSpent && c.target; }

    const Time& m_time;
    // A list, so that a call made during a pass can cancel due calls the pass has not reached.
    std::list<Call> m_calls;
    std::uint64_t m_nextOrder = 0;
};

} // namespace engine
