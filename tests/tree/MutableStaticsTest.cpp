// No behaviour, module or screen keeps its state in a static that outlives its engine: a second
// engine in the same process (a test after another, a restart) must start as a fresh process
// does. State belongs to the engine (a module, or Engine::local) or, where the game itself keeps
// a process-wide value, to a ProcessStatic, which every new engine puts back to its first value.
//
// This walks the sources and lists every variable of static or thread storage that is not a
// constant, a ProcessStatic, or one of the few process-wide things below, each with why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// file:variable -> why it stays process-wide.
const std::map<std::string, std::string> kProcessWide = {
    {"engine/core/ProcessStatic.cpp:statics", "the register of ProcessStatics itself"},
    {"engine/core/Engine.h:s_current", "which engine is running: set and cleared by each Engine"},
    {"engine/render/Mesh.cpp:counter", "an atomic id counter: ids are only ever compared for equality"},
    {"engine/render/Texture.cpp:counter", "an atomic id counter: ids are only ever compared for equality"},
    {"engine/core/ComponentPool.h:pool", "storage slots per component type, shared by engines under its own lock"},
    {"engine/net/NetModule.cpp:once", "libcurl's global initialisation, once per process as libcurl asks"},
    {"engine/ui/UiFonts.cpp:files", "font file bytes, read once; guarded by the font cache's mutex"},
    {"engine/ui/UiFonts.cpp:fonts", "the shared atlas: measured once, its texture made under the fonts lock"},
    {"engine/ui/UiFonts.cpp:mutex", "the fonts lock itself"},
    {"game/state/StrictXml.cpp:checker", "a reusable expat parser per thread, reset for every document"},
    {"app/Explorer.cpp:g_stopAsked", "a stop signal arrived: signals reach the process, not an engine"},
};

std::string withoutCommentsAndStrings(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    enum { Code, Line, Block, String, Char } mode = Code;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (mode) {
        case Code:
            if (c == '/' && next == '/') mode = Line, ++i;
            else if (c == '/' && next == '*') mode = Block, ++i;
            else if (c == '"') mode = String, out += "\"\"";
            else if (c == '\'') mode = Char, out += "' '";
            else out += c;
            break;
        case Line:
            if (c == '\n') mode = Code, out += '\n';
            break;
        case Block:
            if (c == '*' && next == '/') mode = Code, ++i;
            else if (c == '\n') out += '\n';
            break;
        case String:
            if (c == '\\') ++i;
            else if (c == '"') mode = Code;
            else if (c == '\n') out += '\n';
            break;
        case Char:
            if (c == '\\') ++i;
            else if (c == '\'') mode = Code;
            break;
        }
    }
    return out;
}

struct Found {
    std::string where; // file:line
    std::string key;   // file:variable
    std::string text;
};

// Declarations that start with `static` or `thread_local`, and variables defined at namespace
// scope (a line of its own at the left margin), that name a variable: the name is followed by
// '=', '{', '[' or ';' rather than by a parameter list.
std::vector<Found> mutableStatics(const fs::path& root) {
    static const std::regex declaration(
        R"((?:^|[;{}\n])\s*((?:inline\s+)?(?:static|thread_local)\b[^;{}()=]*?\b([A-Za-z_]\w*)\s*(?:=|\{|\[|;)))");
    static const std::regex atNamespaceScope(
        R"((?:^|\n)((?!(?:using|typedef|return|extern|friend|template|concept|class|struct|enum|namespace|union|public|private|protected|case|default|goto|static_assert)\b)[A-Za-z_][\w:<>,*& ]*[\s*&>]([A-Za-z_]\w*)\s*(?:=[^;]*|\{[^}]*\})?;))");
    static const std::regex alias(R"(using\s+(\w+)\s*=\s*(?:engine::)?ProcessStatic\b)");
    static const std::regex constant(R"(\bconst(expr)?\b)");
    // A constant handle or pointer still shares a mutable object (a pointer to a function, as
    // `auto* const` from a lookup of a library's function, does not).
    static const std::regex sharedHandle(
        R"(\b\w*Ref\b|\bshared_ptr\b|^(?:(?!\bconst\b)[^*])*\b(?!auto\b)\w+\s*\*\s*const\b)");
    std::vector<Found> found;
    for (const char* folder : {"engine", "game", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string code = withoutCommentsAndStrings({std::istreambuf_iterator<char>(in), {}});
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            // ProcessStatic under another name (a class's `template <class T> using Static = ...`).
            std::vector<std::string> processStatic{"ProcessStatic<"};
            for (auto a = std::sregex_iterator(code.begin(), code.end(), alias); a != std::sregex_iterator(); ++a)
                processStatic.push_back((*a)[1].str() + "<");
            for (const std::regex* pattern : {&declaration, &atNamespaceScope})
            for (auto it = std::sregex_iterator(code.begin(), code.end(), *pattern); it != std::sregex_iterator(); ++it) {
                const std::string text = (*it)[1].str();
                if (std::any_of(processStatic.begin(), processStatic.end(),
                                [&text](const std::string& name) { return text.find(name) != std::string::npos; }))
                    continue;
                if (std::regex_search(text, constant) &&
                    (text.find("constexpr") != std::string::npos || !std::regex_search(text, sharedHandle)))
                    continue;
                const auto line = 1 + std::count(code.cbegin(), (*it)[1].first, '\n');
                found.push_back({relative + ":" + std::to_string(line), relative + ":" + (*it)[2].str(), text});
            }
        }
    }
    return found;
}

TEST(MutableStatics, NoneOutsideTheEngineAndProcessStatic) {
    const fs::path root = SD_SOURCE_DIR;
    std::set<std::string> seen;
    for (const Found& f : mutableStatics(root)) {
        seen.insert(f.key);
        EXPECT_TRUE(kProcessWide.count(f.key)) << f.where << ": " << f.text
                                               << "\n  keep it in the engine (a module or Engine::local) or a ProcessStatic";
    }
    for (const auto& [key, why] : kProcessWide) EXPECT_TRUE(seen.count(key)) << key << " is gone: take it off the list";
}

} // namespace
