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
    static constexpr const char* kFileName = "save.db";

    // Opens (or creates) save.db in dataDir. A damaged file is moved aside and a fresh store is
    // started; an unusable directory is an error.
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
    // The key catalogue declares each known key's kind; a write of another kind is refused.
    void setDeclaredKinds(std::function<std::optional<ValueKind>(std::string_view)> resolver);
    std::vector<Entry> entries() const; // sorted by key
    const std::filesystem::path& path() const { return path_; }

private:
    KeyValueStore(Log& log, sqlite3* db, std::filesystem::path path);
    bool checkKind(std::string_view key, ValueKind wanted, bool writing) const;
    bool set(std::string_view key, Value value);
    bool persist(std::string_view key, const Value& value);
    bool loadAll(std::string& error);
    bool prepare(std::string& error);

    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    std::function<std::optional<ValueKind>(std::string_view)> declared_;
};

} // namespace skyramp
