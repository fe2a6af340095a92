#pragma once
// The explorer: plays the game headless from its default start, episode after episode, as a
// curious player would. Every few frames it picks one thing to do among what is on the screen
// now: a visible control it can reach, a key (driving keys, Escape, Tab, Return, photo-mode
// keys), a drive of the car, or a wait; what it has tried least on the screen it is on comes
// first, so it is drawn towards screens and changes of screen it has not seen. Every choice is
// a line of the episode's input timeline, so an episode replays exactly from its seed, its data
// folder and that timeline. The game's rules are checked every frame (GameAudit); a broken
// rule, a crash or a stall (30 s with nothing changing) is shrunk to a short timeline that still
// fails, written with a picture and the log's tail to the output folder.

#include "CommandLine.h"

#include <cstddef>

namespace app {

/// What an exploration covered.
struct ExploreFigures {
    double playedSeconds = 0.0;    // game frames played, in seconds of 1/60
    double exploringSeconds = 0.0; // wall time spent playing the episodes (shrinking aside)
    std::size_t screens = 0, transitions = 0;
    int failures = 0;
};

/// Returns the process exit status: 0 when every episode passed, 1 when one failed.
int explore(const Options& options, ExploreFigures* figures = nullptr);

} // namespace app
