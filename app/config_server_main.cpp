// stuntdrive-config-server: serves a folder over HTTP on 127.0.0.1 as the game's configuration
// server, for development and tests, and with --page the browser version of the game beside it.
// Stops on SIGINT or SIGTERM.
//
//   stuntdrive-config-server --root server --port 0
//   listening on http://127.0.0.1:41234

#include "StaticFileServer.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kDefaultPort = 8765;

const char* kUsage = "usage: stuntdrive-config-server --root DIR [--port N] [--page DIR] [--host ADDRESS]\n"
                     "  --root DIR      folder to serve (e.g. the repository's server/)\n"
                     "  --port N        port (default 8765; 0 picks a free one)\n"
                     "  --page DIR      also serve the browser version of the game built there\n"
                     "                  (build/web/app) at / of the same address\n"
                     "  --host ADDRESS  address to listen on (default 127.0.0.1; a LAN address or\n"
                     "                  0.0.0.0 lets other machines on the network in)\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "stuntdrive-config-server: %s\n%s", message.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string page;
    std::string host = "127.0.0.1";
    int port = kDefaultPort;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg != "--root" && arg != "--port" && arg != "--page" && arg != "--host")
            return fail("unknown argument '" + arg + "'");
        if (i + 1 >= argc) return fail(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--root") {
            root = value;
        } else if (arg == "--page") {
            page = value;
        } else if (arg == "--host") {
            host = value;
        } else {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
                return fail("--port needs a port number from 0 to 65535");
        }
    }
    if (root.empty()) return fail("--root is required");

    // Signals are taken by sigwait below, in this thread only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    app::StaticFileServer server(root);
    if (!page.empty()) server.setPageFolder(page);
    const auto bound = server.bind(port, host);
    if (!bound) {
        std::fprintf(stderr, "stuntdrive-config-server: %s\n", server.problem()->c_str());
        return 1;
    }
    server.setRequestLog([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    std::printf("listening on http://%s:%d\n", host.c_str(), *bound);
    std::fflush(stdout);

    std::thread worker([&] {
        server.run();
        ::kill(::getpid(), SIGTERM); // wake the main thread if serving ends by itself
    });
    int received = 0;
    sigwait(&stopSignals, &received);
    // Ends the serving loop at once, even when it has not started yet.
    server.stop();
    worker.join();
    return 0;
}
