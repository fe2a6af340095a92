#pragma once
// stuntdrive-config-server's server on the repository's server/ folder, on a free port of
// 127.0.0.1 in a thread of the test, logging each request.

#include "app/StaticFileServer.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

/// stuntdrive-config-server's server on the repository's server/ folder, logging each request.
class DevConfigServer {
public:
    DevConfigServer() : m_server(std::filesystem::path(SD_SOURCE_DIR) / "server") {
        m_server.setRequestLog([this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(line);
        });
        m_port = m_server.bind(0).value_or(0);
        m_thread = std::thread([this] { m_server.run(); });
        for (int i = 0; i < 5000 && !m_server.isRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DevConfigServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    bool saw(const std::string& path) {
        std::lock_guard lock(m_mutex);
        for (const auto& line : m_requests)
            if (line.find(path) != std::string::npos) return true;
        return false;
    }

private:
    app::StaticFileServer m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

} // namespace
