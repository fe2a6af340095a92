#pragma once
// The preference store: a persistent map from case-sensitive keys to 32-bit integers, 32-bit
// floats or strings. Reads come from memory; every write goes through to a SQLite database in
// WAL mode and is committed before the call returns, so a process killed at any moment keeps
// every write that returned. Only a file that is not a database, is damaged or is not a preference
// store is moved aside for a fresh store; one held by another copy of the game is waited for and,
// if still held, left untouched while this run keeps its preferences in memory; an empty file is a
// fresh store. A write the disk refuses is logged and still seen by every later read of the run.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Prefs {
public:
    /// Opens (or creates) the store at `file`. An empty path keeps the store in memory only.
    explicit Prefs(std::filesystem::path file);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// A key that is absent, or that holds another kind, reads as the default.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// Runs `writes` as one group: every write made inside reaches the disk in a single SQLite
    /// transaction, so a process killed at any moment keeps all of them or none. Reads inside
    /// and after see the new values at once. If `writes` throws, the group is rolled back (on
    /// disk and in memory) and the error goes on. Groups may nest; the outermost commits.
    void transaction(const std::function<void()>& writes);

    const std::filesystem::path& file() const { return m_file; }
    /// False when the store could not be backed by a file and lives in memory only.
    bool isPersistent() const { return m_db != nullptr; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    // Why the store could not be opened: busy (another copy of the game holds it), corrupt (not a
    // database, damaged, or not a preference store), or anything else (no permission, no space).
    struct OpenFailure {
        enum class Kind { None, Busy, Corrupt, Other } kind = Kind::None;
        std::string message;
    };
    static constexpr int kBusyTimeoutMs = 2000;

    OpenFailure open();
    OpenFailure failure(int sqliteCode, OpenFailure::Kind otherwise) const;
    OpenFailure quickCheck();
    bool moveAside(const std::string& why);
    int loadAll();
    void loadReadOnly();
    void write(std::string_view key, Value value);
    void closeDb();
    bool exec(const char* sql);
    /// After a write that waited out the busy timeout: another copy holds the store now, so this
    /// run goes on in memory instead of waiting at every write. True when it let go.
    bool letGoWhenBusy(int rc);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> m_values;
    // The open group: how deep, and each touched key's value before it (empty: it was absent).
    int m_groupDepth = 0;
    std::unordered_map<std::string, std::optional<Value>> m_groupBefore;
};

} // namespace engine
