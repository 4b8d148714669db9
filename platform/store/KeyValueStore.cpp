#include "platform/store/KeyValueStore.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <sqlite3.h>
#include <system_error>

#include "platform/engine/Log.h"

namespace skyramp {

namespace fs = std::filesystem;

const char* kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Int:
        return "int";
    case ValueKind::Float:
        return "float";
    case ValueKind::String:
        return "string";
    }
    return "?";
}

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS store("
                                "key TEXT PRIMARY KEY NOT NULL, "
                                "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), "
                                "value)";

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

std::string timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// A name next to `file` that does not exist yet: save.db.damaged-<time>[-n].
fs::path asideName(const fs::path& file) {
    std::string base = file.string() + ".damaged-" + timestamp();
    fs::path candidate = base;
    for (int n = 1; fs::exists(candidate) || fs::exists(candidate.string() + "-wal"); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::string describeDirectoryProblem(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return "the data directory " + dir.string() + " is not a directory";
    fs::create_directories(dir, ec);
    if (ec)
        return "cannot create the data directory " + dir.string() + ": " + ec.message();
    fs::path probe = dir / ".write-test";
    {
        std::ofstream out(probe);
        if (!out || !(out << "ok") || !out.flush())
            return "the data directory " + dir.string() + " is not writable";
    }
    fs::remove(probe, ec);
    return {};
}

} // namespace

KeyValueStore::KeyValueStore(Log& log, sqlite3* db, fs::path path)
    : log_(log), db_(db), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    if (db_)
        sqlite3_close(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory(Log& log) {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(log, nullptr, {}));
}

KeyValueStore::OpenResult KeyValueStore::open(const fs::path& dataDir, Log& log) {
    OpenResult result;
    if (std::string problem = describeDirectoryProblem(dataDir); !problem.empty()) {
        result.error = problem;
        return result;
    }
    const fs::path file = dataDir / kFileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::string error;
        std::unique_ptr<KeyValueStore> store;
        if (rc != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : "out of memory";
            if (db)
                sqlite3_close(db);
        } else {
            sqlite3_busy_timeout(db, 2000);
            store.reset(new KeyValueStore(log, db, file));
            if (exec(db, "PRAGMA journal_mode=WAL", error) && exec(db, "PRAGMA synchronous=FULL", error) &&
                exec(db, kSchema, error) && store->loadAll(error) && store->prepare(error)) {
                result.store = std::move(store);
                return result;
            }
            store.reset();
        }
        if (attempt == 1) {
            result.error =
                "cannot open " + file.string() + " even after moving the damaged file aside: " + error;
            return result;
        }
        // Keep the damaged file (and its journal) for the player or support; never overwrite it.
        fs::path aside = asideName(file);
        std::error_code ec;
        if (fs::exists(file))
            fs::rename(file, aside, ec);
        if (ec) {
            result.error = "save.db is damaged (" + error + ") and could not be moved aside: " + ec.message();
            return result;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path companion = file.string() + suffix;
            if (fs::exists(companion))
                fs::rename(companion, aside.string() + suffix, ec);
        }
        result.movedAside = aside;
        log.error("Saved state " + file.string() + " is damaged (" + error + "); kept it as " +
                  aside.string() + " and started a fresh store");
    }
    return result;
}

bool KeyValueStore::loadAll(std::string& error) {
    const char* sql = "SELECT key, kind, value FROM store";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (kind == "int")
            values_[key] = int32_t(sqlite3_column_int(st, 2));
        else if (kind == "float")
            values_[key] = float(sqlite3_column_double(st, 2));
        else {
            const unsigned char* text = sqlite3_column_text(st, 2);
            values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool KeyValueStore::prepare(std::string& error) {
    const char* up = "INSERT INTO store(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    if (sqlite3_prepare_v2(db_, up, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM store WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void KeyValueStore::setDeclaredKinds(std::function<std::optional<ValueKind>(std::string_view)> resolver) {
    declared_ = std::move(resolver);
}

std::optional<ValueKind> KeyValueStore::storedKind(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return ValueKind(it->second.index());
}

bool KeyValueStore::checkKind(std::string_view key, ValueKind wanted, bool writing) const {
    std::optional<ValueKind> held = storedKind(key);
    if (!held && declared_)
        held = declared_(key);
    if (!held || *held == wanted)
        return true;
    log_.error(std::string("Saved key '") + std::string(key) + "' is a " + kindName(*held) + " key; " +
               (writing ? "refused to write it as a " : "refused to read it as a ") + kindName(wanted));
    return false;
}

int32_t KeyValueStore::getInt(std::string_view key, int32_t fallback) const {
    if (!checkKind(key, ValueKind::Int, false))
        return fallback;
    auto it = values_.find(key);
    return it == values_.end() ? fallback : std::get<int32_t>(it->second);
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    if (!checkKind(key, ValueKind::Float, false))
        return fallback;
    auto it = values_.find(key);
    return it == values_.end() ? fallback : std::get<float>(it->second);
}

std::string KeyValueStore::getString(std::string_view key, std::string fallback) const {
    if (!checkKind(key, ValueKind::String, false))
        return fallback;
    auto it = values_.find(key);
    return it == values_.end() ? fallback : std::get<std::string>(it->second);
}

bool KeyValueStore::setInt(std::string_view key, int32_t value) {
    return set(key, value);
}
bool KeyValueStore::setFloat(std::string_view key, float value) {
    return set(key, value);
}
bool KeyValueStore::setString(std::string_view key, std::string_view value) {
    return set(key, std::string(value));
}

bool KeyValueStore::set(std::string_view key, Value value) {
    if (!checkKind(key, ValueKind(value.index()), true))
        return false;
    bool saved = persist(key, value);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    return saved;
}

bool KeyValueStore::persist(std::string_view key, const Value& value) {
    if (!db_)
        return true;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, kindName(ValueKind(value.index())), -1, SQLITE_STATIC);
    if (auto* i = std::get_if<int32_t>(&value))
        sqlite3_bind_int(upsert_, 3, *i);
    else if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(upsert_, 3, double(*f));
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) {
        // The value stays in memory for this session; the log says it did not reach the disk.
        log_.error("Could not save key '" + std::string(key) + "' to " + path_.string() + ": " +
                   sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    if (!db_)
        return;
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE)
        log_.error("Could not delete key '" + std::string(key) + "' from " + path_.string() + ": " +
                   sqlite3_errmsg(db_));
    sqlite3_reset(remove_);
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    std::vector<Entry> out;
    for (auto& [k, v] : values_)
        out.push_back({k, v});
    return out;
}

} // namespace skyramp
