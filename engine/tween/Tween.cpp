/*
 * Checks the named arguments of a tween call and turns them into a RotationTween for the object's
 * TweenRunner, which does the turning frame by frame. The argument helpers return nothing both for
 * a missing argument and for a bad one, logging only the bad one, so rotateTo applies the same
 * default either way. Stopping and querying go to the same runner component.
 */
#include "Tween.h"

#include "TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine::tween {

namespace {

// Lower case, because TweenArgs stores its names that way and rotateTo compares them exactly.
constexpr std::array<std::string_view, 6> kRotateToNames = {"rotation", "time",     "delay",
                                                            "islocal",  "easetype", "looptype"};

std::optional<EaseType> easeArgument(const TweenArgs& args, const std::string& who) {
    if (!args.has("easeType")) return std::nullopt;
    if (auto n = args.number("easeType")) {
        const int value = static_cast<int>(*n);
        // Comparing back with the double refuses fractions: 5.5 is cut to 5, which differs, and
        // falls through to the warning.
        if (value >= 0 && value < kEaseTypeCount && value == *n) return static_cast<EaseType>(value);
    } else if (auto name = args.text("easeType")) {
        if (auto type = easeTypeFromName(*name)) return type;
    }
    Debug::logWarning(who, ": unknown easeType; easing linearly");
    return std::nullopt;
}

std::optional<LoopType> loopArgument(const TweenArgs& args, const std::string& who) {
    if (!args.has("looptype")) return std::nullopt;
    if (auto n = args.number("looptype")) {
        if (*n == 0 || *n == 1 || *n == 2) return static_cast<LoopType>(static_cast<int>(*n));
    } else if (auto name = args.text("looptype")) {
        std::string lower;
        for (char c : *name)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "none") return LoopType::None;
        if (lower == "loop") return LoopType::Loop;
        if (lower == "pingpong") return LoopType::PingPong;
    }
    Debug::logWarning(who, ": unknown looptype; playing once");
    return std::nullopt;
}

std::optional<float> secondsArgument(const TweenArgs& args, std::string_view name, const std::string& who) {
    if (!args.has(name)) return std::nullopt;
    auto n = args.number(name);
    // isfinite also rejects NaN, which would slip past the test for below 0.
    if (!n || !std::isfinite(*n) || *n < 0.0) {
        Debug::logWarning(who, ": \"", name, "\" must be a number of seconds, 0 or more; ignoring it");
        return std::nullopt;
    }
    return static_cast<float>(*n);
}

} // namespace

void rotateTo(GameObject& target, const TweenArgs& args) {
    const std::string who = "rotateTo on '" + target.name() + "'";
    for (const auto& name : args.names())
        if (std::find(kRotateToNames.begin(), kRotateToNames.end(), name) == kRotateToNames.end())
            Debug::logWarning(who, ": unknown argument \"", name, "\" ignored");
    // Read before any runner is touched, so a call without a usable rotation leaves a tween
    // already playing as it is.
    auto rotation = args.vector("rotation");
    if (!rotation) {
        Debug::logWarning(who, ": needs \"rotation\" as a vector of Euler angles; nothing to do");
        return;
    }
    RotationTween tween;
    tween.target = Transform::fromEulerDegrees(*rotation);
    tween.duration = secondsArgument(args, "time", who).value_or(1.0f);
    tween.delay = secondsArgument(args, "delay", who).value_or(0.0f);
    tween.isLocal = args.flag("islocal").value_or(false);
    tween.ease = easeArgument(args, who).value_or(EaseType::Linear);
    tween.loop = loopArgument(args, who).value_or(LoopType::None);
    if (tween.duration <= 0.0f) {
        // No time to turn in: arrive at once, and there is nothing to repeat.
        if (tween.loop != LoopType::None)
            Debug::logWarning(who, ": a looping tween needs a time above 0; turning once");
        tween.loop = LoopType::None;
        // Tiny but above 0, because the runner divides by the duration. Once the tween has begun,
        // a frame longer than this completes the turn.
        tween.duration = 1e-6f;
    }
    // An existing runner is reused, so a new rotation replaces the one playing instead of
    // competing with it.
    auto* runner = target.getComponent<TweenRunner>();
    if (!runner) runner = &target.addComponent<TweenRunner>();
    runner->playRotation(tween);
}

void stop(GameObject& target) {
    if (auto* runner = target.getComponent<TweenRunner>()) runner->stopAll();
}

// Also true while a tween is still waiting out its delay; false for an object without a runner.
bool isTweening(const GameObject& target) {
    auto* runner = target.getComponent<TweenRunner>();
    return runner && runner->isPlaying();
}

} // namespace engine::tween
