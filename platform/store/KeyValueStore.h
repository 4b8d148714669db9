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
// Only a file SQLite calls corrupt (or one of a foreign layout) is damage and is moved aside,
// before anything is written to it; a locked file, a full disk or a read-only file never cost
// the player their progress. After the first write that fails (another program holds the file,
// the disk is full) the store stops waiting for the disk: it holds the changes in memory and
// tries them again at the next scene change and when it closes.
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
    // Text longer than this many bytes is never kept, whatever the key (a name is 16 letters).
    static constexpr size_t kLongestText = 4096;
    static constexpr size_t kLongestKey = 256;
    // How long open waits for another program to release a locked save.db.
    static constexpr int kBusyWaitMs = 2000;
    // How long a write during play waits for it: a frame's worth, so play never stalls.
    static constexpr int kWriteWaitMs = 15;
    // How long the last try at the end of a run waits: another copy's write is over by then.
    static constexpr int kExitWaitMs = 250;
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
    // Adds to a counter (coins): read, changed and written in one transaction on the file, so a
    // second program adding at the same time loses nothing. Saturates at the int range. Returns
    // the new value; while writes are held it is added in memory and again on the file later.
    int32_t addInt(std::string_view key, int32_t delta, int32_t absent = 0);

    std::optional<ValueKind> storedKind(std::string_view key) const;
    // The key catalogue declares each known key's kind; a write of another kind is refused. A
    // stored row of a declared key in another kind is moved to the side table, so the key reads
    // as absent and can be written again.
    void setDeclaredKinds(std::function<std::optional<ValueKind>(std::string_view)> resolver);
    // Why writes do not reach the disk ("disk full", ...); empty while they do.
    const std::string& saveProblem() const { return saveProblem_; }
    int failedWrites() const { return failedWrites_; }
    // Whether changes are being held in memory (a write failed, or the file is read-only).
    bool holding() const { return holding_; }
    // Whether this key's value in memory has not reached the file.
    bool unsaved(std::string_view key) const { return held_.find(key) != held_.end(); }
    std::vector<std::string> unsavedKeys() const; // sorted
    // Writes what is held, in one transaction; true when nothing is held any more. Waits at most
    // `waitMs` for a locked file. Called by the engine at every scene change.
    bool retryHeld(int waitMs = kWriteWaitMs);
    // The longest text each key may hold, in code points, when it has a limit; stored text that
    // is not UTF-8 or is longer is set aside at open like any other unusable row.
    void setTextLimits(std::function<std::optional<size_t>(std::string_view)> limit);
    std::vector<Entry> entries() const; // sorted by key
    const std::filesystem::path& path() const { return path_; }
    // One line for the player at start when the save had to be set aside; empty otherwise.
    const std::string& startNotice() const { return startNotice_; }

private:
    KeyValueStore(Log& log, sqlite3* db, std::filesystem::path path);
    struct Failure;
    enum class Mode { Write, Read, ReadIgnoringSidecars };
    static Failure tryOpen(const std::filesystem::path& file, Mode mode, Log& log,
                           std::unique_ptr<KeyValueStore>& out);
    static Failure checkBeforeWriting(const std::filesystem::path& file);
    struct Held {
        bool removed = false;  // the key was deleted
        bool absolute = false; // the value in memory is to be written as it is
        int64_t added = 0;     // else: what to add to the file's value ...
        int32_t absent = 0;    // ... which reads as this when the file has none
    };
    void startHolding(int code);
    bool writeInOneTransaction(const std::function<bool()>& work, int& code);
    int64_t fileInt(std::string_view key, int32_t absent);
    bool upsertInt(std::string_view key, int32_t value);
    void hold(std::string_view key, Held change);
    bool reopenForWriting();
    bool writeHeld();
    bool checkKind(std::string_view key, ValueKind wanted, bool writing) const;
    bool set(std::string_view key, Value value);
    bool persist(std::string_view key, const Value& value);
    bool loadAll(std::string& error, int& code);
    bool prepare(std::string& error, int& code);
    // Copies rows to the side table and deletes them from the store (best effort).
    void setRowsAside(const std::vector<std::pair<int64_t, std::string>>& rows);
    void writeFailed(const std::string& what);

    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, int64_t, std::less<>> rowids_; // of loaded rows, to set them aside
    std::function<std::optional<ValueKind>(std::string_view)> declared_;
    std::function<std::optional<size_t>(std::string_view)> textLimit_;
    std::map<std::string, Held, std::less<>> held_;
    bool holding_ = false;
    std::string readOnlyReason_; // set when the file could only be opened for reading
    std::string saveProblem_;
    std::string startNotice_;
    int failedWrites_ = 0;
};

} // namespace skyramp
