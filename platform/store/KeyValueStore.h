#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace skyramp {

class Log;

enum class ValueKind { Int, Float, String };
const char* kindName(ValueKind kind);

// The persistent key-value store behind the game's saved state. Keys map to one value of one
// kind (32-bit int, 32-bit float or string); a key keeps the kind it was first written with.
// Reads come from memory; every set is written through to SQLite (save.db in the data
// directory, WAL, synchronous=FULL) before it returns, so a killed game loses nothing.
// Only a file SQLite calls corrupt (or one of a foreign layout) is damage and is moved aside; a
// locked file, a full disk or a read-only file never cost the player their progress.
class KeyValueStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
        ValueKind kind() const { return ValueKind(value.index()); }
    };
    struct OpenResult {
        std::unique_ptr<KeyValueStore> store; // null when the data directory is unusable
        std::string error;                    // why it is null
        std::filesystem::path movedAside;     // where a damaged save.db was kept, if any
    };
    // How long open waits for another program to release a locked save.db.
    static constexpr int kBusyWaitMs = 2000;
    static constexpr const char* kFileName = "save.db";

    // Opens (or creates) save.db in dataDir. A damaged file is moved aside and a fresh store is
    // started; an unusable directory or a save another program keeps locked is an error. When
    // the file can be read but not written (disk full, read-only) the store opens with what it
    // holds and every write reports failure.
    static OpenResult open(const std::filesystem::path& dataDir, Log& log);
    // A store that keeps nothing on disk (tests, tools).
    static std::unique_ptr<KeyValueStore> inMemory(Log& log);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    // Return false (and log) when the key holds another kind or the write failed.
    bool setInt(std::string_view key, int32_t value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);

    std::optional<ValueKind> storedKind(std::string_view key) const;
    // The key catalogue declares each known key's kind; a write of another kind is refused. A
    // stored row of a declared key in another kind is moved to the side table, so the key reads
    // as absent and can be written again.
    void setDeclaredKinds(std::function<std::optional<ValueKind>(std::string_view)> resolver);
    // Why the last write did not reach the disk ("disk full", ...); empty while all writes held.
    const std::string& saveProblem() const { return saveProblem_; }
    int failedWrites() const { return failedWrites_; }
    std::vector<Entry> entries() const; // sorted by key
    const std::filesystem::path& path() const { return path_; }

private:
    KeyValueStore(Log& log, sqlite3* db, std::filesystem::path path);
    struct Failure;
    static Failure tryOpen(const std::filesystem::path& file, bool readOnly, Log& log,
                           std::unique_ptr<KeyValueStore>& out);
    bool checkKind(std::string_view key, ValueKind wanted, bool writing) const;
    bool set(std::string_view key, Value value);
    bool persist(std::string_view key, const Value& value);
    bool loadAll(std::string& error, int& code);
    bool prepare(std::string& error, int& code);
    // Copies rows to the side table and deletes them from the store (best effort).
    void setRowsAside(const std::vector<std::pair<int64_t, std::string>>& rows);
    void writeFailed(const std::string& what, int code);

    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, int64_t, std::less<>> rowids_; // of loaded rows, to set them aside
    std::function<std::optional<ValueKind>(std::string_view)> declared_;
    std::string readOnlyReason_; // set when the file could only be opened for reading
    std::string saveProblem_;
    int failedWrites_ = 0;
};

} // namespace skyramp
