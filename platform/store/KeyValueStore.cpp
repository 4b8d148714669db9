#include "platform/store/KeyValueStore.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <sqlite3.h>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/files/PersistentStorage.h"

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

struct KeyValueStore::Failure {
    int code = SQLITE_OK; // primary SQLite result code of the step that failed
    std::string message;
    bool ok() const { return code == SQLITE_OK; }
};

namespace {

// Only these say the file itself is bad; anything else (locks, a full disk, permissions, I/O)
// is about the moment, and the file must be left as it is.
bool isDamage(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR || code == SQLITE_FORMAT ||
           code == SQLITE_SCHEMA || code == SQLITE_MISMATCH || code == SQLITE_CONSTRAINT;
}

bool isBusy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string whyUnsaved(int code, const std::string& message) {
    if (code == SQLITE_FULL)
        return "disk full";
    if (code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_AUTH)
        return "the save file is read-only";
    if (isBusy(code))
        return "the save file is locked by another program";
    return message;
}

void removeIfEmpty(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path p = file.string() + suffix;
        if (fs::exists(p, ec) && fs::file_size(p, ec) == 0 && !ec)
            fs::remove(p, ec);
    }
}

} // namespace

KeyValueStore::Failure KeyValueStore::tryOpen(const fs::path& file, bool readOnly, Log& log,
                                              std::unique_ptr<KeyValueStore>& out) {
    sqlite3* db = nullptr;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Failure f{rc & 0xff, db ? sqlite3_errmsg(db) : "out of memory"};
        if (db)
            sqlite3_close(db);
        return f;
    }
    sqlite3_busy_timeout(db, kBusyWaitMs);
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(log, db, file));
    if (readOnly)
        store->readOnlyReason_ = "opened for reading only";
    std::string error;
    int code = SQLITE_OK;
    auto step = [&](const char* sql) {
        if (exec(db, sql, error))
            return true;
        code = sqlite3_errcode(db) & 0xff;
        return false;
    };
    bool ok = readOnly ? step("PRAGMA query_only=1")
                       : step("PRAGMA journal_mode=WAL") && step("PRAGMA synchronous=FULL") && step(kSchema);
    ok = ok && store->loadAll(error, code) && store->prepare(error, code);
    if (!ok)
        return {code == SQLITE_OK ? SQLITE_ERROR : code, error};
    out = std::move(store);
    return {};
}

KeyValueStore::OpenResult KeyValueStore::open(const fs::path& dataDir, Log& log) {
    OpenResult result;
    if (std::string problem = describeDirectoryProblem(dataDir); !problem.empty()) {
        result.error = problem;
        return result;
    }
    const fs::path file = dataDir / kFileName;
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<KeyValueStore> store;
        Failure failure = tryOpen(file, false, log, store);
        if (failure.ok()) {
            result.store = std::move(store);
            return result;
        }
        if (isBusy(failure.code)) {
            result.error = file.string() + " is locked by another program (waited " +
                           std::to_string(kBusyWaitMs / 1000) +
                           " s); close it and start again. The file was "
                           "left as it is";
            return result;
        }
        if (!isDamage(failure.code)) {
            // Readable but not writable: play on with what the file holds; writes report why.
            std::string reason = whyUnsaved(failure.code, failure.message);
            if (!existed || attempt == 1)
                removeIfEmpty(file);
            std::unique_ptr<KeyValueStore> readOnly;
            if (fs::exists(file, ec) && !tryOpen(file, true, log, readOnly).ok()) {
                result.error =
                    "cannot open " + file.string() + " (" + reason + "); the file was left as it is";
                return result;
            }
            if (!readOnly)
                readOnly = inMemory(log);
            readOnly->readOnlyReason_ = reason;
            log.error("Saved state " + file.string() + " cannot be written (" + reason +
                      "); progress made now will not be kept");
            result.store = std::move(readOnly);
            return result;
        }
        if (attempt == 1) {
            result.error = "cannot open " + file.string() +
                           " even after moving the damaged file aside: " + failure.message;
            return result;
        }
        // Keep the damaged file (and its journal) for the player or support; never overwrite it.
        fs::path aside = asideName(file);
        if (fs::exists(file))
            fs::rename(file, aside, ec);
        if (ec) {
            result.error =
                "save.db is damaged (" + failure.message + ") and could not be moved aside: " + ec.message();
            return result;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path companion = file.string() + suffix;
            if (fs::exists(companion))
                fs::rename(companion, aside.string() + suffix, ec);
        }
        result.movedAside = aside;
        log.error("Saved state " + file.string() + " is damaged (" + failure.message + "); kept it as " +
                  aside.string() + " and started a fresh store");
    }
    return result;
}

namespace {

// A row the store can hold, or why not: values must fit the kind they are stored as.
std::optional<KeyValueStore::Value> readValue(sqlite3_stmt* st, const std::string& kind, std::string& why) {
    int type = sqlite3_column_type(st, 3);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) {
            why = "an int row without a whole number";
            return std::nullopt;
        }
        sqlite3_int64 v = sqlite3_column_int64(st, 3);
        if (v < INT32_MIN || v > INT32_MAX) {
            why = "the int " + std::to_string(v) + " is out of range";
            return std::nullopt;
        }
        return KeyValueStore::Value(int32_t(v));
    }
    if (kind == "float") {
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
            why = "a float row without a number";
            return std::nullopt;
        }
        double v = sqlite3_column_double(st, 3);
        if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) {
            why = "the float " + std::to_string(v) + " is out of range";
            return std::nullopt;
        }
        return KeyValueStore::Value(float(v));
    }
    if (kind == "string") {
        if (type == SQLITE_NULL)
            return KeyValueStore::Value(std::string());
        if (type != SQLITE_TEXT) {
            why = "a string row without text";
            return std::nullopt;
        }
        const unsigned char* text = sqlite3_column_text(st, 3);
        return KeyValueStore::Value(
            std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, 3)));
    }
    why = "an unknown kind";
    return std::nullopt;
}

} // namespace

bool KeyValueStore::loadAll(std::string& error, int& code) {
    const char* sql = "SELECT rowid, key, kind, value FROM store";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        code = sqlite3_errcode(db_) & 0xff;
        return false;
    }
    std::vector<std::pair<int64_t, std::string>> unreadable; // rowid, why
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        int64_t rowid = sqlite3_column_int64(st, 0);
        const unsigned char* key = sqlite3_column_text(st, 1);
        const unsigned char* kind = sqlite3_column_text(st, 2);
        std::string why;
        if (!key || !kind) {
            unreadable.emplace_back(rowid, std::string("a row without ") + (key ? "a kind" : "a key"));
            continue;
        }
        std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(st, 1));
        std::optional<Value> value = readValue(st, reinterpret_cast<const char*>(kind), why);
        if (!value) {
            unreadable.emplace_back(rowid, "key '" + name + "': " + why);
            continue;
        }
        values_[name] = std::move(*value);
        rowids_[name] = rowid;
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        code = sqlite3_errcode(db_) & 0xff;
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE && !unreadable.empty())
        setRowsAside(unreadable);
    return rc == SQLITE_DONE;
}

void KeyValueStore::setRowsAside(const std::vector<std::pair<int64_t, std::string>>& rows) {
    constexpr size_t kLogged = 20;
    for (size_t i = 0; i < rows.size() && i < kLogged; ++i)
        log_.error("Saved state " + path_.string() + ": set aside an unusable row (" + rows[i].second +
                   "); it is kept in the table store_aside");
    if (rows.size() > kLogged)
        log_.error("Saved state " + path_.string() + ": set aside " + std::to_string(rows.size() - kLogged) +
                   " more unusable rows");
    if (!db_ || !readOnlyReason_.empty())
        return;
    std::string error;
    bool ok = exec(db_, "BEGIN IMMEDIATE", error) &&
              exec(db_,
                   "CREATE TABLE IF NOT EXISTS store_aside(key, kind, value, reason TEXT, moved TEXT "
                   "DEFAULT CURRENT_TIMESTAMP)",
                   error);
    sqlite3_stmt* copy = nullptr;
    sqlite3_stmt* drop = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO store_aside(key, kind, value, reason) "
                            "SELECT key, kind, value, ?2 FROM store WHERE rowid = ?1",
                            -1, &copy, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM store WHERE rowid = ?1", -1, &drop, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        sqlite3_bind_int64(copy, 1, rows[i].first);
        sqlite3_bind_text(copy, 2, rows[i].second.data(), int(rows[i].second.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(drop, 1, rows[i].first);
        ok = sqlite3_step(copy) == SQLITE_DONE && sqlite3_step(drop) == SQLITE_DONE;
        sqlite3_reset(copy);
        sqlite3_reset(drop);
    }
    if (!ok)
        error = sqlite3_errmsg(db_);
    sqlite3_finalize(copy);
    sqlite3_finalize(drop);
    std::string ignored;
    if (ok && exec(db_, "COMMIT", error)) {
        files::persistCommittedFiles();
        return;
    }
    exec(db_, "ROLLBACK", ignored);
    // The rows stay where they were; they are skipped again at the next start.
    log_.error("Saved state " + path_.string() + ": could not move the unusable rows aside: " + error);
}

bool KeyValueStore::prepare(std::string& error, int& code) {
    const char* up = "INSERT INTO store(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    if (sqlite3_prepare_v2(db_, up, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM store WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        code = sqlite3_errcode(db_) & 0xff;
        return false;
    }
    return true;
}

void KeyValueStore::setDeclaredKinds(std::function<std::optional<ValueKind>(std::string_view)> resolver) {
    declared_ = std::move(resolver);
    if (!declared_)
        return;
    // A declared key stored in another kind would refuse every later write; it starts over as
    // absent and the old row is kept in the side table.
    std::vector<std::pair<int64_t, std::string>> wrong;
    for (auto it = values_.begin(); it != values_.end();) {
        std::optional<ValueKind> want = declared_(it->first);
        ValueKind held = ValueKind(it->second.index());
        if (!want || *want == held) {
            ++it;
            continue;
        }
        if (auto row = rowids_.find(it->first); row != rowids_.end())
            wrong.emplace_back(row->second, "key '" + it->first + "' is stored as a " + kindName(held) +
                                                " but the game keeps it as a " + kindName(*want));
        it = values_.erase(it);
    }
    if (!wrong.empty())
        setRowsAside(wrong);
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
    if (!readOnlyReason_.empty() && !db_) {
        writeFailed("save key '" + std::string(key) + "'", SQLITE_CANTOPEN);
        return false;
    }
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
        writeFailed("save key '" + std::string(key) + "'", sqlite3_errcode(db_) & 0xff);
        return false;
    }
    files::persistCommittedFiles();
    return true;
}

void KeyValueStore::writeFailed(const std::string& what, int code) {
    saveProblem_ =
        readOnlyReason_.empty() ? whyUnsaved(code, db_ ? sqlite3_errmsg(db_) : "no file") : readOnlyReason_;
    // A full disk can fail every write of a session; the first few lines say enough.
    constexpr int kLogged = 10;
    if (++failedWrites_ <= kLogged)
        log_.error("Could not " + what + " to " + path_.string() + ": " + saveProblem_);
    if (failedWrites_ == kLogged)
        log_.error("Further failed writes to " + path_.string() + " are not logged");
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    if (!db_) {
        if (!readOnlyReason_.empty())
            writeFailed("delete key '" + std::string(key) + "'", SQLITE_CANTOPEN);
        return;
    }
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE)
        writeFailed("delete key '" + std::string(key) + "'", sqlite3_errcode(db_) & 0xff);
    else
        files::persistCommittedFiles();
    sqlite3_reset(remove_);
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    std::vector<Entry> out;
    for (auto& [k, v] : values_)
        out.push_back({k, v});
    return out;
}

} // namespace skyramp
