#pragma once
// What a guard writes to the log about the error it caught. Game code may throw anything (an int,
// a string literal, a class of its own); a guard catches it all, and the log says what it was.

#include <string>

namespace engine {

/// Call only inside a catch block. For a standard exception its what(); for anything else the
/// thrown type, e.g. "an exception of type int (not a standard exception)".
std::string describeCaughtException();

} // namespace engine
