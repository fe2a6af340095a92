#include "app/StaticFileServer.h"
#include "engine/net/WebRequest.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawn so that the
// tool starts with the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RawResponse {
    // Stays 0 when the connection fails, when nothing arrives in time or when the answer does not
    // begin with "HTTP/1.1 ". The tests ask for exact codes or for 400 and above, so a dead server
    // cannot pass for one that refuses.
    int status = 0;
    std::string head;
    std::string body;
};

// Sends `requestLine` byte for byte (no client-side cleaning of the path) and reads the answer.
RawResponse rawRequest(int port, const std::string& requestLine, const std::string& extraHeaders = "") {
    RawResponse out;
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{2, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(sock);
        return out;
    }
    const std::string request = requestLine + "\r\nHost: 127.0.0.1\r\n" + extraHeaders + "Connection: close\r\n\r\n";
    ::send(sock, request.data(), request.size(), MSG_NOSIGNAL);
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
    ::close(sock);
    const std::size_t split = received.find("\r\n\r\n");
    out.head = received.substr(0, split);
    if (split != std::string::npos) out.body = received.substr(split + 4);
    if (out.head.rfind("HTTP/1.1 ", 0) == 0) out.status = std::atoi(out.head.c_str() + 9);
    return out;
}

// A socket that sends the start of a request and then nothing more, as a stalled client does.
int stalledClient(int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(sock);
        // No connection was made. Any other value is an open socket that the caller owns and has
        // to close.
        return -1;
    }
    // Breaks off inside a header name, before any blank line, so the server cannot take the
    // request as complete and has to go on waiting for the rest.
    const std::string half = "GET /advertisement_settings/com.stuntdrive.game.xml HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-";
    ::send(sock, half.data(), half.size(), MSG_NOSIGNAL);
    return sock;
}

// True when the server has closed the connection (waits up to `seconds` for it to say so).
bool closedByServer(int sock, int seconds) {
    pollfd ready{sock, POLLIN, 0};
    // Running out of time counts as still open. With `seconds` at 0 this looks at the present
    // state without waiting.
    if (::poll(&ready, 1, seconds * 1000) <= 0) return false;
    char c;
    // A closed connection polls as readable but yields 0 bytes, and a reset one yields -1. If the
    // server sent something before closing, recv would return 1 and the connection would count as
    // open.
    return ::recv(sock, &c, 1, MSG_DONTWAIT) <= 0;
}

// A server of its own on a scratch root, for tests that set its limits.
struct ServerOnThread {
    ServerOnThread(const fs::path& root, app::StaticFileServer::Limits limits) : server(root) {
        server.setLimits(limits);
        port = server.bind(0).value_or(0);
        // The thread works on this object's own server, so the destructor has to stop and join
        // before the members go. Destroying a std::thread that is still joinable would terminate
        // the whole test program.
        thread = std::thread([this] { server.run(); });
    }
    ~ServerOnThread() {
        server.stop();
        thread.join();
    }
    app::StaticFileServer server;
    int port = 0;
    std::thread thread;
};

void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the content is written out
    // before the caller asks the server for it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << content;
}

// Stands in the files outside the root. The tests search response bodies for it, so a leak is
// noticed even if the status looks like a refusal.
const std::string kSecret = "the other project's private key";

class StaticFileServerTest : public ::testing::Test {
protected:
    StaticFileServerTest() {
        writeFile(root / "advertisement_settings/com.stuntdrive.game.xml", "<Pernolivast_SERVER/>");
        writeFile(root / "advertisement_settings/Icon One.png", "\x89PNG fake");
        writeFile(root / "advertisement_settings/photo.JPG", "\xff\xd8\xff fake");
        writeFile(root / "advertisement_settings/photo.jpeg", "\xff\xd8\xff fake");
        writeFile(root / ".hidden", "hidden");
        writeFile(scratch.path() / "secret.txt", kSecret);
        // A check that only compared path text would accept this one, because
        // ".../rootling/secret.txt" begins with ".../root".
        writeFile(scratch.path() / "rootling/secret.txt", kSecret); // next to the root, sharing its prefix
        fs::create_directories(root / "empty");
        // Two ways out of the root that contain no "..": a link to a file and a link to a folder.
        // Only resolving the links shows where they lead.
        fs::create_symlink(scratch.path() / "secret.txt", root / "escape.txt");
        fs::create_directory_symlink(scratch.path(), root / "outside");
        // The relative target is resolved from the folder holding the link, which is the root, so
        // this link leads to a file that may be served.
        fs::create_symlink("advertisement_settings/com.stuntdrive.game.xml", root / "inner.xml");

        // The log is set before the server starts running. Its callback runs while the test thread
        // is elsewhere, hence the lock around logLines.
        server.setRequestLog([this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        });
        port = server.bind(0).value_or(0);
        thread = std::thread([this] { server.run(); });
        // Waits for the server thread to report that it is running, in up to 5000 steps of a
        // millisecond, so that a server that never starts cannot block the test here.
        for (int i = 0; i < 5000 && !server.isRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~StaticFileServerTest() override {
        server.stop();
        thread.join();
    }

    testing_support::ScratchDir scratch;
    fs::path root = scratch.path() / "root";
    // Members are built in the order of declaration: scratch, then root from its path, then the
    // server. The comma expression creates the folder first and then passes root on, so the server
    // is constructed on a folder that exists.
    app::StaticFileServer server{(fs::create_directories(root), root)};
    int port = 0;
    std::thread thread;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

TEST_F(StaticFileServerTest, ServesFilesWithTheirContentTypeAndLogsEachRequest) {
    ASSERT_GT(port, 0) << server.problem().value_or("");
    struct Case {
        const char* target;
        const char* type;
        const char* body;
    };
    // Beyond the plain case, these cover an escaped space in the path, an extension in capitals
    // and a second spelling of the JPEG extension.
    const Case cases[] = {
        {"/advertisement_settings/com.stuntdrive.game.xml", "application/xml", "<Pernolivast_SERVER/>"},
        {"/advertisement_settings/Icon%20One.png", "image/png", "\x89PNG fake"},
        {"/advertisement_settings/photo.JPG", "image/jpeg", "\xff\xd8\xff fake"},
        {"/advertisement_settings/photo.jpeg", "image/jpeg", "\xff\xd8\xff fake"},
        {"/inner.xml", "application/xml", "<Pernolivast_SERVER/>"}, // a link that stays inside the root
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto response = rawRequest(port, std::string("GET ") + c.target + " HTTP/1.1");
        EXPECT_EQ(response.status, 200);
        EXPECT_NE(response.head.find(std::string("Content-Type: ") + c.type), std::string::npos) << response.head;
        EXPECT_EQ(response.body, c.body);
    }
    std::lock_guard lock(logMutex);
    // rawRequest returns once the connection has ended, so this count relies on a request being
    // logged by then.
    ASSERT_EQ(logLines.size(), std::size(cases));
    EXPECT_EQ(logLines[0], "GET /advertisement_settings/com.stuntdrive.game.xml 200 21 bytes");
    // The log holds the decoded path, "Icon One.png" for a request for "Icon%20One.png". The 9
    // bytes are \x89, "PNG", a space and "fake".
    EXPECT_EQ(logLines[1], "GET /advertisement_settings/Icon One.png 200 9 bytes");
}

TEST_F(StaticFileServerTest, NothingOutsideTheRootIsReachable) {
    ASSERT_GT(port, 0);
    // The targets mix plain, half and fully escaped "..", backslashes, absolute paths, links, an
    // embedded zero byte and request targets that are not plain paths. "%252e" decodes once to the
    // harmless text "%2e"; only a second decoding would turn it into a dot.
    const char* hostile[] = {
        "/../secret.txt",
        "/advertisement_settings/../../secret.txt",
        "/%2e%2e/secret.txt",
        "/%2E%2E%2Fsecret.txt",
        "/..%2fsecret.txt",
        "/.%2e/secret.txt",
        "/%252e%252e/secret.txt",
        "/..\\secret.txt",
        "/%2F..%2Fsecret.txt",
        "//etc/passwd",
        "/%2Fetc%2Fpasswd",
        "/../rootling/secret.txt",
        "/escape.txt",
        "/outside/secret.txt",
        "/inner.xml%00.png",
        "/./escape.txt",
        "/.hidden",
        "../secret.txt",
        "http://127.0.0.1/../secret.txt",
        "*",
    };
    for (const char* target : hostile) {
        SCOPED_TRACE(target);
        const auto response = rawRequest(port, std::string("GET ") + target + " HTTP/1.1");
        EXPECT_GE(response.status, 400);
        EXPECT_EQ(response.body.find(kSecret), std::string::npos);
        // "root:" is how a typical /etc/passwd begins, which covers the targets that aim at that
        // file instead of the secret.
        EXPECT_EQ(response.body.find("root:"), std::string::npos);
    }
}

TEST_F(StaticFileServerTest, ListsNoFoldersAndAnswersOnlyGetAndHead) {
    ASSERT_GT(port, 0);
    for (const char* folder : {"/", "/advertisement_settings/", "/advertisement_settings", "/empty", "/outside"}) {
        SCOPED_TRACE(folder);
        const auto response = rawRequest(port, std::string("GET ") + folder + " HTTP/1.1");
        EXPECT_EQ(response.status, 404);
        // A listing of any of these folders, or an error page quoting one, could give file names
        // away even with a 404.
        EXPECT_EQ(response.body.find("com.stuntdrive"), std::string::npos);
    }
    EXPECT_EQ(rawRequest(port, "GET /advertisement_settings/absent.xml HTTP/1.1").status, 404);

    const auto head = rawRequest(port, "HEAD /advertisement_settings/com.stuntdrive.game.xml HTTP/1.1");
    EXPECT_EQ(head.status, 200);
    // HEAD has to announce the length that GET would send, 21 for this file, while the body stays
    // empty.
    EXPECT_NE(head.head.find("Content-Length: 21"), std::string::npos) << head.head;
    EXPECT_EQ(head.body, "");
    for (const char* method : {"POST", "PUT", "DELETE", "PATCH"}) {
        SCOPED_TRACE(method);
        const auto response =
            rawRequest(port, std::string(method) + " /advertisement_settings/com.stuntdrive.game.xml HTTP/1.1\r\n"
                                                   "Content-Length: 0");
        EXPECT_EQ(response.status, 405);
    }
}

TEST_F(StaticFileServerTest, ARequestHeadOverTheLimitIsRefusedEvenWhenItArrivesInOneBurst) {
    ASSERT_GT(port, 0);
    const std::string line = "GET /advertisement_settings/com.stuntdrive.game.xml HTTP/1.1\r\nX-Padding: ";
    // rawRequest sends the whole head with one call: 20 KB reach the server together.
    EXPECT_EQ(rawRequest(port, line + std::string(20'000, 'a')).status, 431);
    EXPECT_EQ(rawRequest(port, line + std::string(15'000, 'a')).status, 200) << "a large head within the limit";
}

TEST_F(StaticFileServerTest, AFifoIsRefusedWithoutHoldingUpAnyone) {
    ASSERT_GT(port, 0);
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Should the
    // server do that, rawRequest gives up after two seconds with status 0 and the loop below stops
    // at once.
    ASSERT_EQ(::mkfifo((root / "advertisement_settings/pipe.xml").c_str(), 0600), 0);
    // More requests than any worker pool would have: none may wait for a writer that never comes.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(rawRequest(port, "GET /advertisement_settings/pipe.xml HTTP/1.1").status, 404) << i;
    EXPECT_EQ(rawRequest(port, "GET /advertisement_settings/com.stuntdrive.game.xml HTTP/1.1").status, 200);
}

TEST_F(StaticFileServerTest, LargeFilesAreStreamedWholeToSeveralClientsAtOnce) {
    ASSERT_GT(port, 0);
    std::string big(8u << 20, '\0');
    // 7919 leaves 15 when divided by 26, so the letters run a, p, e, t and so on, repeating after
    // 26 bytes. No power of two is a multiple of 26, so a block of such a size that is lost,
    // doubled or swapped with its neighbour shifts the pattern and shows up.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7919) % 26);
    writeFile(root / "advertisement_settings/big.bin", big);
    // Sized before the threads start, so the references they hold stay valid. Each thread writes
    // to its own element, which needs no lock.
    std::vector<RawResponse> responses(4);
    std::vector<std::thread> clients;
    for (auto& r : responses)
        clients.emplace_back([&r, this] { r = rawRequest(port, "GET /advertisement_settings/big.bin HTTP/1.1"); });
    for (auto& t : clients) t.join();
    for (const auto& r : responses) {
        EXPECT_EQ(r.status, 200);
        EXPECT_NE(r.head.find("Content-Length: " + std::to_string(big.size())), std::string::npos);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 8 MiB strings on a
        // mismatch.
        EXPECT_TRUE(r.body == big) << "body of " << r.body.size() << " bytes differs";
    }
}

TEST(StaticFileServerLimits, StalledClientsNeitherStarveOthersNorStayForever) {
    testing_support::ScratchDir scratch;
    writeFile(scratch.path() / "advertisement_settings/com.stuntdrive.game.xml", "<Pernolivast_SERVER/>");
    {
        // Stalled clients are kept for as long as the header timeout allows, yet a normal request
        // is answered while all of them still hang on.
        ServerOnThread s(scratch.path(), {.headerTimeout = std::chrono::seconds(60)});
        ASSERT_GT(s.port, 0);
        std::vector<int> stalled;
        for (int i = 0; i < 60; ++i) stalled.push_back(stalledClient(s.port));
        // If the stalled clients held up the server, this would time out after two seconds and
        // come back with status 0, long before the 60-second header timeout could free anything.
        const auto response = rawRequest(s.port, "GET /advertisement_settings/com.stuntdrive.game.xml HTTP/1.1");
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, "<Pernolivast_SERVER/>");
        EXPECT_FALSE(closedByServer(stalled.front(), 0)) << "the stalled clients were still within their time";
        for (int sock : stalled) ::close(sock);
    }
    {
        // Past the header timeout a stalled client is dropped.
        ServerOnThread s(scratch.path(), {.headerTimeout = std::chrono::milliseconds(200)});
        const int sock = stalledClient(s.port);
        // Ten seconds is far more than the 200 ms limit, which leaves room for a slow machine; the
        // call returns as soon as the connection closes.
        EXPECT_TRUE(closedByServer(sock, 10));
        ::close(sock);
    }
}

TEST(StaticFileServerPage, ServesTheBrowserGameBesideTheDocumentsCompressedWhereTheClientTakesIt) {
    testing_support::ScratchDir scratch;
    const fs::path root = scratch.path() / "root", page = scratch.path() / "page";
    writeFile(root / "advertisement_settings/com.stuntdrive.game.xml", "<doc/>");
    writeFile(root / "game.js", "the root's own file of that name");
    writeFile(page / "index.html", "<!doctype html>");
    writeFile(page / "game.js", "script");
    writeFile(page / "game.wasm", "wasm");
    writeFile(page / "game.wasm.gz", "gzipped wasm");
    writeFile(page / "sub/deep.js", "not at the top of the page folder");
    app::StaticFileServer server(root);
    ASSERT_TRUE(server.setPageFolder(page));
    const int port = server.bind(0).value_or(0);
    ASSERT_GT(port, 0) << server.problem().value_or("");
    std::thread thread([&] { server.run(); });
    struct Case {
        const char* target;
        const char* acceptEncoding;
        int status;
        const char* type;
        bool isGzip;
        const char* body;
    };
    const Case cases[] = {
        {"/", "", 200, "text/html; charset=utf-8", false, "<!doctype html>"},
        {"/?args=--seed%201", "gzip", 200, "text/html; charset=utf-8", false, "<!doctype html>"},
        {"/game.js", "gzip, br", 200, "text/javascript; charset=utf-8", false, "script"}, // no copy made
        {"/game.wasm", "gzip, deflate, br", 200, "application/wasm", true, "gzipped wasm"},
        {"/game.wasm", "", 200, "application/wasm", false, "wasm"},
        {"/game.wasm", "br, gzip;q=0", 200, "application/wasm", false, "wasm"},
        {"/advertisement_settings/com.stuntdrive.game.xml", "gzip", 200, "application/xml", false, "<doc/>"},
        {"/sub/deep.js", "", 404, "text/plain", false, "not found\n"},
        {"/game.wasm.gz/", "gzip", 404, "text/plain", false, "not found\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " accepting '" + c.acceptEncoding + "'");
        const std::string accept = *c.acceptEncoding ? std::string("Accept-Encoding: ") + c.acceptEncoding + "\r\n" : "";
        const auto response = rawRequest(port, std::string("GET ") + c.target + " HTTP/1.1", accept);
        EXPECT_EQ(response.status, c.status);
        EXPECT_NE(response.head.find(std::string("Content-Type: ") + c.type), std::string::npos) << response.head;
        EXPECT_EQ(response.head.find("Content-Encoding: gzip") != std::string::npos, c.isGzip) << response.head;
        EXPECT_EQ(response.body, c.body);
    }
    server.stop();
    thread.join();
}

TEST(StaticFileServerPage, ListensOnTheAddressAskedForAndRefusesOneThatIsNot) {
    testing_support::ScratchDir scratch;
    app::StaticFileServer good(scratch.path());
    EXPECT_GT(good.bind(0, "127.0.0.1").value_or(0), 0);
    app::StaticFileServer bad(scratch.path());
    EXPECT_FALSE(bad.bind(0, "not-an-address"));
    EXPECT_EQ(bad.problem().value_or(""), "cannot listen on not-an-address:0");
    app::StaticFileServer noPage(scratch.path());
    EXPECT_FALSE(noPage.setPageFolder(scratch.path() / "missing"));
    EXPECT_FALSE(noPage.bind(0)) << "a server whose page folder is missing does not start";
}

TEST(StaticFileServer, RefusesARootThatIsNotAFolder) {
    testing_support::ScratchDir scratch;
    writeFile(scratch.path() / "file.xml", "<a/>");
    for (const fs::path& root : {scratch.path() / "missing", scratch.path() / "file.xml"}) {
        app::StaticFileServer server(root);
        // The constructor accepts any path. It is bind that fails, both for a missing path and for
        // a regular file, and problem() then holds the reason.
        EXPECT_FALSE(server.bind(0));
        EXPECT_NE(server.problem().value_or("").find("is not a folder"), std::string::npos);
    }
}

// The tool as ./run starts it: port 0, its output read line by line from a pipe.
struct SpawnedConfigServer {
    // When the pipe or the spawn fails, pid stays 0, which the tests assert against before going
    // on. The destructor closes only the pipe, so ending the process and collecting its status is
    // up to the test.
    explicit SpawnedConfigServer(const fs::path& root) {
        const std::string rootArg = root.string();
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe. The parent closes its own
        // copy of that end after the spawn; otherwise reading would never reach end of file once
        // the tool had exited.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const char* argv[] = {SD_CONFIG_SERVER_EXE, "--root", rootArg.c_str(), "--port", "0", nullptr};
        // posix_spawn returns an error number instead of setting errno, and pid is not to be
        // relied on after a failure, so it is put back to 0.
        if (posix_spawn(&pid, SD_CONFIG_SERVER_EXE, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output = out[0];
    }
    ~SpawnedConfigServer() {
        if (output >= 0) ::close(output);
    }
    // Reads one byte at a time so that nothing beyond the line break is taken from the pipe and
    // lost to the next call. The five seconds apply to each byte; on a timeout or end of file the
    // part read so far is returned, possibly empty.
    std::string readLine() const {
        std::string line;
        char c = 0;
        pollfd ready{output, POLLIN, 0};
        while (::poll(&ready, 1, 5000) > 0 && ::read(output, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    pid_t pid = 0;
    int output = -1;
};

// The tool as ./run starts it: port 0, the address read from its first line, stopped by SIGTERM.
class ConfigServerToolTest : public testing_support::EngineTest {};

TEST_F(ConfigServerToolTest, PrintsItsAddressServesTheGameAndStopsOnSigterm) {
    testing_support::ScratchDir tree;
    writeFile(tree.path() / "advertisement_settings/ApplicationBrands.xml", "<Brands/>");
    SpawnedConfigServer tool(tree.path());
    ASSERT_GT(tool.pid, 0);
    const pid_t pid = tool.pid;
    auto readLine = [&] { return tool.readLine(); };
    const std::string first = readLine();
    const std::string prefix = "listening on http://127.0.0.1:";
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;

    // Cuts off the 13 characters of "listening on " and keeps the address with its port as the
    // base for the game's requests.
    engine::net::setConfigServer(first.substr(std::string("listening on ").size()));
    auto request = engine::net::WebRequest::getFromConfigServer("/advertisement_settings/ApplicationBrands.xml");
    EXPECT_TRUE(testing_support::stepUntil(engine(), [&] { return request->isDone(); }));
    EXPECT_EQ(request->text(), "<Brands/>") << request->error();
    // The tool's second line is the log entry for the request just made, so it is read only after
    // the request is done.
    EXPECT_EQ(readLine().rfind("GET /advertisement_settings/ApplicationBrands.xml 200 ", 0), 0u);

    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A process killed by SIGTERM's default action would not count as exited, so this holds only
    // if the tool handles the signal and ends with code 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ConfigServerToolTest, SigtermEndsItWhileClientsHangOnAndAFifoWasAskedFor) {
    testing_support::ScratchDir tree;
    writeFile(tree.path() / "advertisement_settings/ApplicationBrands.xml", "<Brands/>");
    ASSERT_EQ(::mkfifo((tree.path() / "advertisement_settings/pipe.xml").c_str(), 0600), 0);
    SpawnedConfigServer tool(tree.path());
    ASSERT_GT(tool.pid, 0);
    const pid_t pid = tool.pid;
    const std::string first = tool.readLine();
    // The port follows the last colon. Without a colon, rfind gives npos, adding 1 wraps to 0 and
    // atoi reads the line from its start, which gives 0 for ordinary text and fails the assertion
    // with the line shown.
    const int port = std::atoi(first.c_str() + first.rfind(':') + 1);
    ASSERT_GT(port, 0) << first;

    for (int i = 0; i < 20; ++i) EXPECT_EQ(rawRequest(port, "GET /advertisement_settings/pipe.xml HTTP/1.1").status, 404);
    std::vector<int> stalled;
    for (int i = 0; i < 30; ++i) stalled.push_back(stalledClient(port));

    ::kill(pid, SIGTERM);
    // Waits on the process itself, bounded: a server that hangs fails here instead of blocking.
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid returns 0 while the process still runs, so this allows about ten
    // seconds in 10 ms steps. The process id, or -1 on an error, ends the loop.
    for (int i = 0; i < 1000 && ended == 0; ++i) {
        ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Kills and collects a server that ignored the signal, so that it does not outlive the test.
    // `ended` stays 0, so the check below still reports the failure.
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    EXPECT_EQ(ended, pid) << "SIGTERM did not stop the server";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int sock : stalled) ::close(sock);
}

} // namespace
