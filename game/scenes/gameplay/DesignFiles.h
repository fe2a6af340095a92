#pragma once
// The design files among the running engine's resources (resources/designs/NAME.xml): read with
// the strict reader, every problem logged as an error line naming the file and the line.
// `--check-scenes` reads them all again and reports the same lines (designFileProblems).

#include "engine/core/Engine.h"
#include "game/state/DesignDocument.h"
#include "game/state/StrictXml.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace game::scenes {

/// The path of the design file `name` ("Vehicles") and its text; an error when it is not there.
inline bool designFileText(const char* name, std::string& path, std::string& text, std::vector<std::string>& errors) {
    const engine::Resources& resources = engine::resources();
    path = (resources.root() / "designs" / (std::string(name) + ".xml")).string();
    if (auto refusal = state::StrictXml::readFile(path, text)) {
        errors.push_back(*refusal); // it names the file
        return false;
    }
    return true;
}

/// Reads the design file `name` with `read(path, text)`, which gives its `records` and `errors`,
/// and logs the problems.
template <class Read>
auto loadDesignFile(const char* name, Read read) {
    std::string path, text;
    std::vector<std::string> errors;
    auto result = designFileText(name, path, text, errors) ? read(path, text) : decltype(read(path, text)){};
    result.errors.insert(result.errors.begin(), errors.begin(), errors.end());
    for (const std::string& line : result.errors) engine::Debug::logError(line);
    return result;
}

/// Takes the records read into the fixed number the game has (`count`: "the garage has"); another
/// number of them is a problem, and the places left over keep their starting values.
template <class T, std::size_t N>
void keepRecords(state::DesignDocument& document, const std::vector<T>& read, std::array<T, N>& out,
                 const char* plural, const char* count) {
    if (read.size() != N)
        document.fail(document.root(), std::to_string(read.size()) + " " + plural + "; " + count + " " + std::to_string(N));
    std::copy_n(read.begin(), std::min(read.size(), N), out.begin());
}

/// Every problem of every design file, as the lines the game logs for them.
std::vector<std::string> designFileProblems();

} // namespace game::scenes
