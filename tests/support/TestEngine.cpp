#include "TestEngine.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace testing_support {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream f(path);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

ScratchDir::ScratchDir() {
    // The process id separates test programs running side by side, and the counter separates
    // folders within one process.
    static std::atomic<int> counter{0};
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() /
             ("stuntdrive-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
              std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

ScratchDir::~ScratchDir() {
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

EngineTest::EngineTest() { makeEngine(); }

EngineTest::~EngineTest() { m_engine.reset(); }

void EngineTest::makeEngine() {
    engine::EngineConfig config;
    config.persistentDataDir = m_data.path() / "persistent";
    config.randomSeed = 12345;
    config.logToStderr = false;
    m_log = std::make_shared<engine::LogCapture>();
    config.logSinks.push_back(m_log);
    m_engine = std::make_unique<engine::Engine>(config);
}

void EngineTest::restart() {
    engineEnding();
    m_engine.reset();
    makeEngine();
}

engine::Scene& EngineTest::loadFixture(const std::function<void(engine::Scene&)>& build) {
    m_engine->scenes().registerScene("Fixture", build);
    m_engine->scenes().loadScene("Fixture");
    m_engine->step(1.0 / 60.0);
    return m_engine->activeScene();
}

} // namespace testing_support
