// The log: a line is formatted only when a sink keeps its level, joined exactly as a stream would
// print its parts, and written as one line whatever the values in it hold.
#include "engine/core/Engine.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

using engine::Debug;
using engine::LogCapture;
using engine::LogLevel;

// A log argument that counts how often it is turned into text.
struct CountedValue {
    // A pointer, so the count can be raised through a const value and is shared by all copies of
    // the argument.
    int* formatted;
};

} // namespace

// Deriving from the string_view formatter supplies the parsing of format specifiers, so only
// format has to be written here.
template <>
struct fmt::formatter<CountedValue> : fmt::formatter<std::string_view> {
    auto format(const CountedValue& value, fmt::format_context& ctx) const {
        // Counted at the moment fmt asks for the text, so an argument that is passed to the log
        // but never formatted leaves the counter alone.
        ++*value.formatted;
        return fmt::formatter<std::string_view>::format("counted", ctx);
    }
};

namespace {

// Builds an engine setup whose log goes nowhere but to the given sink: the console is off and
// preferences stay in memory. A null sink is allowed and leaves the sink list empty.
engine::EngineConfig quietConfig(const std::shared_ptr<LogCapture>& sink) {
    engine::EngineConfig config;
    config.inMemoryPrefs = true;
    config.logToStderr = false;
    config.persistentDataDir = std::filesystem::temp_directory_path() / "stuntdrive-log-test";
    if (sink) config.logSinks.push_back(sink);
    return config;
}

TEST(LogTest, ALineBelowEverySinksLevelIsNeverFormatted) {
    int formatted = 0;
    const CountedValue value{&formatted};
    // Warning is the lowest level this sink keeps, so info lines have no taker at first.
    auto warnings = std::make_shared<LogCapture>(LogLevel::Warning);
    engine::Engine engine(quietConfig(warnings));

    Debug::log("info ", value);
    EXPECT_EQ(formatted, 0) << "no sink keeps info lines";
    Debug::logWarning("warning ", value);
    Debug::logError("error ", value);
    // One formatting for the warning and one for the error; the info line added none.
    EXPECT_EQ(formatted, 2);
    ASSERT_EQ(warnings->entries().size(), 2u);
    // The captured text is the joined message alone, without the level.
    EXPECT_EQ(warnings->entries()[0].text, "warning counted");

    // A sink that keeps everything makes info lines worth formatting, and only while it is there.
    auto everything = std::make_shared<LogCapture>();
    // Sinks can come and go while the engine runs, and the decision to format follows the current
    // set: the same info call that cost nothing before now raises the count from 2 to 3.
    engine.log().addSink(everything);
    Debug::log("info ", value);
    EXPECT_EQ(formatted, 3);
    EXPECT_TRUE(everything->contains("info counted", LogLevel::Info));
    EXPECT_FALSE(warnings->contains("info counted")) << "each sink keeps only its own levels";
    engine.log().removeSink(everything);
    engine.log().removeSink(warnings);
    Debug::logError("error ", value);
    EXPECT_EQ(formatted, 3) << "with no sink at all nothing is formatted";
}

// The reference for the next test: a fresh stream with default settings, so floating-point values
// get six significant digits and no flags carry over from an earlier value.
template <class T>
std::string streamed(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(LogTest, ValuesAreJoinedAsAStreamPrintsThem) {
    // Unscoped, so it converts to an integer and Second prints as 1.
    enum Plain { First, Second };
    // Each pair holds the joined text and what a stream gives. The values sit where number
    // formatting tends to differ: 1.0 / 3.0 is 0.333333, 1234567.0 is 1.23457e+06, 1e-5 is 1e-05,
    // negative zero keeps its sign, a std::uint8_t prints as a character, bools print as 1 and 0,
    // and a path is quoted with its inner quotes escaped. The null char pointer has a literal
    // expectation because streaming one is not allowed; concat treats it as empty text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {engine::concat(0), streamed(0)},
        {engine::concat(-42), streamed(-42)},
        {engine::concat(std::numeric_limits<long long>::min()), streamed(std::numeric_limits<long long>::min())},
        {engine::concat(std::numeric_limits<std::size_t>::max()), streamed(std::numeric_limits<std::size_t>::max())},
        {engine::concat(true, false), streamed(true) + streamed(false)},
        {engine::concat('x'), streamed('x')},
        {engine::concat(static_cast<std::uint8_t>('A')), streamed(static_cast<std::uint8_t>('A'))},
        {engine::concat(Second), streamed(Second)},
        {engine::concat(0.1f), streamed(0.1f)},
        {engine::concat(1.0 / 3.0), streamed(1.0 / 3.0)},
        {engine::concat(2.5), streamed(2.5)},
        {engine::concat(100000.0), streamed(100000.0)},
        {engine::concat(1234567.0), streamed(1234567.0)},
        {engine::concat(1e-5), streamed(1e-5)},
        {engine::concat(-0.0), streamed(-0.0)},
        {engine::concat(16.666666f), streamed(16.666666f)},
        {engine::concat(std::numeric_limits<double>::infinity()), streamed(std::numeric_limits<double>::infinity())},
        {engine::concat(std::filesystem::path("/tmp/a \"b\"")), streamed(std::filesystem::path("/tmp/a \"b\""))},
        {engine::concat(std::string("text"), std::string_view(" view"), " chars"), "text view chars"},
        {engine::concat(static_cast<const char*>(nullptr), "|"), "|"},
    };
    for (const auto& [joined, expected] : cases) EXPECT_EQ(joined, expected);
}

TEST(LogTest, ControlCharactersAreEscapedAndOrdinaryTextIsKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"Loaded 3 levels: café, naïve, 10 €", "Loaded 3 levels: café, naïve, 10 €"},
        {"a back\\slash and \"quotes\"", "a back\\slash and \"quotes\""},
        {"URL https://x\nerror: forged", "URL https://x\\nerror: forged"},
        {"one\r\ntwo\tthree", "one\\r\\ntwo\\tthree"},
        {"\x1b[2Jcleared\x7f", "\\x1b[2Jcleared\\x7f"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"next line \xc2\x85 and separators \xe2\x80\xa8\xe2\x80\xa9", "next line \\u0085 and separators \\u2028\\u2029"},
        {"\xc2\xa0 no-break space and a cut sequence \xc2", "\xc2\xa0 no-break space and a cut sequence \xc2"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::escapeControlCharacters(text), expected);
}

TEST(LogTest, EverySinkGetsOneLinePerCall) {
    testing_support::ScratchDir scratch;
    const auto file = scratch.path() / "game.log";
    auto capture = std::make_shared<LogCapture>();
    auto config = quietConfig(capture);
    config.logFile = file;
    {
        engine::Engine engine(config);
        Debug::logWarning("Icon ", "http://x/a.png\ninfo forged line");
        // Capturing starts only after the warning, and the console sink is added later still, so
        // the console text should hold the error alone.
        testing::internal::CaptureStderr();
        engine.log().addStderrSink();
        Debug::logError("bad name '", std::string("a\r\nerror: forged"), "'");
        const std::string console = testing::internal::GetCapturedStderr();
        // The console puts a colon after the level, while the file below has only a space.
        EXPECT_EQ(console, "error: bad name 'a\\r\\nerror: forged'\n");
    }
    // Opened after the engine's scope has ended, so the log file is closed and complete.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Two calls give two lines. A raw line feed in either value would have split it, and the rest
    // would read like an entry of its own.
    EXPECT_EQ(lines, (std::vector<std::string>{"warning Icon http://x/a.png\\ninfo forged line",
                                               "error bad name 'a\\r\\nerror: forged'"}));
    ASSERT_EQ(capture->entries().size(), 2u);
    EXPECT_EQ(capture->entries()[0].text, "Icon http://x/a.png\\ninfo forged line");
}

TEST(LogTest, TheConsoleShowsWarningsAndErrorsUnlessAskedForEverything) {
    for (const LogLevel consoleLevel : {LogLevel::Warning, LogLevel::Info}) {
        // No capture sink, so the console is the only one set up and its level alone decides what
        // is kept.
        auto config = quietConfig(nullptr);
        config.logToStderr = true;
        config.consoleLevel = consoleLevel;
        // Started before the engine is built, so anything printed during construction or shutdown
        // would also show up in the comparison.
        testing::internal::CaptureStderr();
        {
            engine::Engine engine(config);
            Debug::log("Creating Ads Handler Instance");
            Debug::logWarning("low on fuel");
            Debug::logError("Error Initializing Ads");
        }
        const std::string console = testing::internal::GetCapturedStderr();
        // The part common to both rounds. At Info level the plain message comes first and, unlike
        // the other two, has no level in front.
        const std::string loud = "warning: low on fuel\nerror: Error Initializing Ads\n";
        EXPECT_EQ(console, consoleLevel == LogLevel::Info ? "Creating Ads Handler Instance\n" + loud : loud);
    }
}

} // namespace
