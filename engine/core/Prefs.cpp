#include "Prefs.h"

#include "BrowserStorage.h"
#include "Log.h"

#include <chrono>
#include <sqlite3.h>
#include <system_error>

namespace engine {

namespace {

// These numbers are stored in the kind column and must equal the index of the matching type in
// Value, because write() stores value.index() and loadAll() switches on these names.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// The value column has no declared type, so SQLite keeps numbers and text as they were bound. An
// existing prefs table is left as it is; if it lacks these columns, loadAll() fails.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

} // namespace

Prefs::Prefs(std::filesystem::path file) : m_file(std::move(file)) {
    if (m_file.empty()) return;
    OpenFailure failure = open();
    if (failure.kind == OpenFailure::Kind::Corrupt) {
        // There is one retry only. A failed move becomes Other, so the switch below ends in
        // memory-only mode instead of opening the same file again.
        if (moveAside(failure.message)) failure = open();
        else failure = {OpenFailure::Kind::Other, failure.message};
    }
    switch (failure.kind) {
    case OpenFailure::Kind::None: return;
    case OpenFailure::Kind::Busy:
        closeDb();
        loadReadOnly();
        Debug::logError("prefs: the store at ", m_file.string(), " is in use by another copy of the game (",
                        failure.message, "); this run keeps its preferences in memory and leaves the file as it is");
        return;
    case OpenFailure::Kind::Corrupt: // still unreadable after starting afresh
    case OpenFailure::Kind::Other:
        closeDb();
        Debug::logError("prefs: cannot open the store at ", m_file.string(), " (", failure.message,
                        "); keeping preferences in memory");
        return;
    }
}

Prefs::~Prefs() { closeDb(); }

// The statement is finalized first because sqlite3_close refuses a connection that still has
// statements. Both pointers become null, so a second call does nothing and isPersistent() turns
// false.
void Prefs::closeDb() {
    if (m_upsert) sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

Prefs::OpenFailure Prefs::failure(int rc, OpenFailure::Kind otherwise) const {
    std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    // Extended result codes carry the primary code in their low byte: 517 & 0xff is 5,
    // SQLITE_BUSY, so the variants of a code share its case.
    switch (rc & 0xff) {
    case SQLITE_OK: return {};
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {OpenFailure::Kind::Busy, std::move(message)};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return {OpenFailure::Kind::Corrupt, std::move(message)};
    default: return {otherwise, std::move(message)};
    }
}

Prefs::OpenFailure Prefs::open() {
    closeDb();
    m_values.clear();
    // In a browser another tab of the game may hold the store; the file itself cannot say so.
    if (browser::isStoreHeldElsewhere()) return {OpenFailure::Kind::Busy, "another tab of the game holds it"};
    std::error_code ec;
    if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), ec);
    if (int rc = sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK)
        return failure(rc, OpenFailure::Kind::Other);
    // Another copy of the game may hold the store for a moment (a write, a checkpoint): wait.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // WAL with NORMAL sync: a committed write survives the process being killed at any point.
    // In a browser the file lives in memory until it is written back whole after each write
    // group: the journal stays in memory too.
#ifdef __EMSCRIPTEN__
    const char* setup = "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;";
#else
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
#endif
    if (int rc = sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return failure(rc, OpenFailure::Kind::Other);
    if (int rc = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return failure(rc, OpenFailure::Kind::Other);
    // On a WAL store the steps above only read, so a copy that holds the write lock is not noticed
    // by them; every later write would wait out the busy timeout and fail. Take the write lock
    // once, within the same timeout, and give it back.
    if (int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return failure(rc, OpenFailure::Kind::Other);
    if (OpenFailure check = quickCheck(); check.kind != OpenFailure::Kind::None) return check;
    // A database whose prefs table has other columns is not a store this game can read.
    if (int rc = loadAll(); rc != SQLITE_DONE) return failure(rc, OpenFailure::Kind::Corrupt);
    if (int rc = sqlite3_prepare_v2(m_db, kUpsert, -1, &m_upsert, nullptr); rc != SQLITE_OK)
        return failure(rc, OpenFailure::Kind::Other);
    return {};
}

// A sound database answers with the single row "ok"; otherwise the first problem row becomes the
// message. A check that cannot run is classed by its result code.
Prefs::OpenFailure Prefs::quickCheck() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    OpenFailure result;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (std::string_view(text ? text : "") != "ok")
            result = {OpenFailure::Kind::Corrupt, std::string("integrity check: ") + (text ? text : "")};
    } else {
        result = failure(rc, OpenFailure::Kind::Other);
    }
    sqlite3_finalize(check);
    return result;
}

// A load that breaks off midway is dropped whole. The connection is closed in either case, so
// m_upsert stays null and later writes touch only memory.
void Prefs::loadReadOnly() {
    // The values are still worth showing while another copy holds the store, if it lets us read.
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        loadAll() != SQLITE_DONE)
        m_values.clear();
    closeDb();
}

// Returns SQLITE_DONE once the last row was read and the failing code otherwise, so callers
// compare with DONE, not OK.
int Prefs::loadAll() {
    sqlite3_stmt* all = nullptr;
    if (int rc = sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr); rc != SQLITE_OK)
        return rc;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_int(all, 1)) {
        case kInt: m_values[key] = static_cast<std::int32_t>(sqlite3_column_int64(all, 2)); break;
        case kFloat: m_values[key] = static_cast<float>(sqlite3_column_double(all, 2)); break;
        case kString: {
            const unsigned char* text = sqlite3_column_text(all, 2);
            m_values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(all, 2)));
            break;
        }
        // The row is only left out of memory; it stays on disk until its key is written again.
        default: Debug::logWarning("prefs: ignoring key '", key, "' of unknown kind"); break;
        }
    }
    sqlite3_finalize(all);
    return rc;
}

bool Prefs::moveAside(const std::string& why) {
    closeDb();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // A name no earlier store took: two stores moved aside within a second keep both. A
    // renaming overwrites, so the name's sidecar files count as taken as well.
    const auto isTaken = [](const std::filesystem::path& name) {
        std::error_code unused;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path file = name;
            file += suffix;
            if (std::filesystem::exists(std::filesystem::symlink_status(file, unused))) return true;
        }
        return false;
    };
    constexpr int kNamesPerSecond = 10;
    std::filesystem::path aside;
    for (int n = 1; n <= kNamesPerSecond && (aside.empty() || isTaken(aside)); ++n) {
        aside = m_file;
        aside += ".corrupt-" + std::to_string(stamp) + (n == 1 ? "" : "-" + std::to_string(n));
    }
    std::error_code ec;
    if (isTaken(aside)) ec = std::make_error_code(std::errc::file_exists);
    else std::filesystem::rename(m_file, aside, ec);
    if (ec) {
        Debug::logError("prefs: the store at ", m_file.string(), " is unreadable (", why,
                        ") and could not be moved aside (", ec.message(), ")");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = m_file;
        side += suffix;
        std::filesystem::path sideAside = aside;
        sideAside += suffix;
        std::error_code sideEc;
        std::filesystem::rename(side, sideAside, sideEc);
    }
    Debug::logError("prefs: the store at ", m_file.string(), " is unreadable (", why, "); moved it to ",
                    aside.filename().string(), " and started a fresh store");
    return true;
}

// Kinds are not converted: after setFloat("a", 2.0f), getInt("a", 7) gives 7 although hasKey("a")
// is true.
std::int32_t Prefs::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return defaultValue;
}

float Prefs::getFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it != m_values.end())
        if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

bool Prefs::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void Prefs::setInt(std::string_view key, std::int32_t value) { write(key, value); }
void Prefs::setFloat(std::string_view key, float value) { write(key, value); }
void Prefs::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

bool Prefs::exec(const char* sql) {
    if (!m_db) return true;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (!letGoWhenBusy(rc)) Debug::logError("prefs: ", sql, " failed: ", sqlite3_errmsg(m_db));
    return false;
}

bool Prefs::letGoWhenBusy(int rc) {
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return false;
    Debug::logError("prefs: the store at ", m_file.string(), " is in use by another copy of the game (",
                    sqlite3_errmsg(m_db),
                    "); this run keeps its preferences in memory from now on and leaves the file as it is");
    closeDb();
    return true;
}

void Prefs::transaction(const std::function<void()>& writes) {
    if (m_groupDepth > 0) {
        ++m_groupDepth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{m_groupDepth};
        writes();
        return;
    }
    // IMMEDIATE takes the write lock now, so the commit cannot fail on a reader's lock later.
    const bool isOnDisk = exec("BEGIN IMMEDIATE");
    m_groupDepth = 1;
    m_groupBefore.clear();
    try {
        writes();
    } catch (...) {
        m_groupDepth = 0;
        if (isOnDisk) exec("ROLLBACK");
        for (auto& [key, before] : m_groupBefore) {
            if (before) {
                m_values[key] = std::move(*before);
            } else {
                m_values.erase(key);
            }
        }
        m_groupBefore.clear();
        throw;
    }
    m_groupDepth = 0;
    m_groupBefore.clear();
    if (isOnDisk && !exec("COMMIT")) {
        // The values stay as written for this run, as with any write the disk refuses.
        exec("ROLLBACK");
    } else if (isOnDisk && m_db) {
        browser::persistStore();
    }
}

void Prefs::write(std::string_view key, Value value) {
    if (m_groupDepth > 0 && m_groupBefore.find(std::string(key)) == m_groupBefore.end()) {
        auto it = m_values.find(key);
        m_groupBefore.emplace(std::string(key),
                              it == m_values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    if (m_upsert) {
        sqlite3_reset(m_upsert);
        sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(value.index()));
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(m_upsert, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(m_upsert, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text(m_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(m_upsert);
        if (rc != SQLITE_DONE && !letGoWhenBusy(rc)) {
            Debug::logError("prefs: could not save '", key, "': ", sqlite3_errmsg(m_db));
            sqlite3_reset(m_upsert);
        } else if (m_upsert) {
            sqlite3_reset(m_upsert);
            if (m_groupDepth == 0) browser::persistStore(); // a write of its own is a group of one
        }
    }
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

} // namespace engine
