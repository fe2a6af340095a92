#pragma once
// A fresh engine per test, as a fresh process would have it: its own scratch data folder, a fixed
// random seed, and the log captured instead of printed.

#include "engine/core/Engine.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

/// A folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// The whole of a file as text; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    engine::Engine& engine() { return *m_engine; }
    engine::LogCapture& log() { return *m_log; }
    const std::filesystem::path& dataDir() const { return m_data.path(); }

    /// Registers `build` as the scene "Fixture", loads it and runs the frame that builds it.
    engine::Scene& loadFixture(const std::function<void(engine::Scene&)>& build);
    /// Runs frames of `dt` seconds.
    void frames(int count, double dt = 1.0 / 60.0) { m_engine->runFrames(count, dt); }
    void frame(double dt = 1.0 / 60.0) { m_engine->step(dt); }

    /// Ends this engine and starts another on the same data folder (a restart of the game).
    void restart();
    /// Called just before `restart` ends the engine, while it still runs.
    virtual void engineEnding() {}

private:
    void makeEngine();

    ScratchDir m_data;
    std::unique_ptr<engine::Engine> m_engine;
    std::shared_ptr<engine::LogCapture> m_log;
};

} // namespace testing_support
