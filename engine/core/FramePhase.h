#pragma once
// The named phases of one frame, in the order Engine::step runs them.

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace engine {

/// The phases of one frame. Engine::step runs them in the order of kFrameSchedule:
///
///   Clocks              real and game time advance; the fixed-step accumulator fills
///   WindowEvents        the window's events (modules' pollEvents), then the input timeline,
///                       become this frame's input state
///   ModuleBegin         modules' beginFrame: web transfers move on, ad networks answer
///   FixedSteps          zero or more steps of 0.02 s game time: fixedUpdate, then modules'
///                       fixedStep (physics steps Bullet, then delivers contact callbacks)
///   Update              update
///   UiEvents            modules' uiEvents: the pointer, focus and presses act on the UI;
///                       button handlers and value-changed events run here
///   TimedCalls          due invokes, in due-time order
///   Routines            routines whose wait is over
///   LateUpdate          lateUpdate
///   Render              modules render the 3D view (when a picture is due)
///   Gui                 modules' beginGui, the onGUI pass, modules' endGui
///   ModuleEnd           modules' endFrame: present, screenshots, audio
///   EndOfFrameRoutines  routines waiting for the end of the frame
///   Destruction         objects and components destroyed during the frame go away
///   SceneSwitch         a requested scene load replaces the current scene
///
/// Pending start() calls run before each fixed step, before Update and before LateUpdate.
enum class FramePhase : std::uint8_t {
    Clocks,
    WindowEvents,
    ModuleBegin,
    FixedSteps,
    Update,
    UiEvents,
    TimedCalls,
    Routines,
    LateUpdate,
    Render,
    Gui,
    ModuleEnd,
    EndOfFrameRoutines,
    Destruction,
    SceneSwitch,
};

inline constexpr FramePhase kFrameSchedule[] = {
    FramePhase::Clocks,     FramePhase::WindowEvents, FramePhase::ModuleBegin,
    FramePhase::FixedSteps, FramePhase::Update,       FramePhase::UiEvents,
    FramePhase::TimedCalls, FramePhase::Routines,     FramePhase::LateUpdate,
    FramePhase::Render,     FramePhase::Gui,          FramePhase::ModuleEnd,
    FramePhase::EndOfFrameRoutines, FramePhase::Destruction, FramePhase::SceneSwitch,
};

const char* framePhaseName(FramePhase phase);

inline constexpr std::size_t kFramePhaseCount = std::size(kFrameSchedule);

// The schedule lists every phase once, in the order of the enumeration.
constexpr bool scheduleFollowsTheEnumeration() {
    for (std::size_t i = 0; i < kFramePhaseCount; ++i)
        if (static_cast<std::size_t>(kFrameSchedule[i]) != i) return false;
    return static_cast<std::size_t>(FramePhase::SceneSwitch) + 1 == kFramePhaseCount;
}
static_assert(scheduleFollowsTheEnumeration());

} // namespace engine
