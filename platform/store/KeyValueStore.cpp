/*
 * Keeps typed progress values in a map in memory and writes each change through to one SQLite
 * table. Opening checks the file by reading only, moves a damaged one aside and falls back to
 * reading alone when it cannot be written. The getters answer from the map; a set changes the map
 * and then the file, while addInt() adds to the file's own number first. When a write fails the
 * store starts holding: changes gather in held_ until retryHeld() puts them through in one
 * transaction. The kind and text-limit callbacks come after opening and drop loaded values that
 * break them.
 */
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/Utf8Check.h"
#include "platform/files/PersistentStorage.h"

namespace skyramp {

namespace fs = std::filesystem;

// These names are also what the kind column holds. The CHECK in kSchema and the comparisons in
// readValue() use the same three, so a name changed here alone would make writes fail.
const char* kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Int:
        return "int";
    case ValueKind::Float:
        return "float";
    case ValueKind::String:
        return "string";
    }
    // The switch has no default, so a compiler can warn about a kind missing above; only a number
    // cast from outside the enum ends here.
    return "?";
}

namespace {

// The upsert's ON CONFLICT(key) needs the primary key. The value column has no declared type, so
// SQLite keeps an integer, a real or a text as it was bound, and readValue() can check which it
// is. The table also keeps its implicit rowid, by which unusable rows are moved aside.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS store("
                                "key TEXT PRIMARY KEY NOT NULL, "
                                "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), "
                                "value)";

// Touches error only on failure. SQLite allocates the message, so it is copied and then freed
// here; when there is none the connection's own message is used, and freeing null does nothing.
bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// UTC, as fifteen characters of digits and one dash, so the result can be part of a file name.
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
    // The time counts whole seconds, so a second file set aside within the same second gets -1,
    // the next -2. The -wal name is tried too, because moveAside() renames the journal to it and a
    // rename would replace a file already there.
    for (int n = 1; fs::exists(candidate) || fs::exists(candidate.string() + "-wal"); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Creates the directory and its missing parents; an empty result means it can be used. Something
// else in its place is looked for first, so that it gets a plain message and not a system error.
std::string describeDirectoryProblem(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return "the data directory " + dir.string() + " is not a directory";
    fs::create_directories(dir, ec);
    if (ec)
        return "cannot create the data directory " + dir.string() + ": " + ec.message();
    return {};
}

// SQLite keeps -wal and -shm beside the file in WAL mode, and -journal with a rollback journal.
const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

// SQLite opens save.db and its sidecars for reading and writing; anything but a regular file
// there (a directory, a pipe that would block the open for ever) is named, not opened.
std::string notRegularFile(const fs::path& file) {
    std::vector<fs::path> paths{file};
    for (const char* suffix : kSidecars)
        paths.emplace_back(file.string() + suffix);
    for (const fs::path& p : paths) {
        std::error_code ec;
        const fs::file_status st = fs::status(p, ec);
        // A path that does not exist or cannot be examined is passed over here; opening it will
        // tell. fs::status() follows symbolic links, so a link to a regular file is accepted.
        if (ec || !fs::exists(st) || fs::is_regular_file(st))
            continue;
        const char* what = fs::is_directory(st)                                 ? "a directory"
                           : fs::is_fifo(st)                                    ? "a named pipe"
                           : fs::is_socket(st)                                  ? "a socket"
                           : fs::is_block_file(st) || fs::is_character_file(st) ? "a device"
                                                                                : "not a regular file";
        return p.string() + " is " + what +
               ", not a file the game can keep its progress in; move it away and "
               "start again";
    }
    return {};
}

} // namespace

// Takes over db, which the destructor closes. A null db with an empty path makes a store that
// lives in memory only.
KeyValueStore::KeyValueStore(Log& log, sqlite3* db, fs::path path)
    : log_(log), db_(db), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
    // A last attempt at the held changes, without waiting for a lock. It needs the statements and
    // the connection, so it comes before they are released; the statements go before the
    // connection because sqlite3_close() refuses while any is left.
    retryHeld(0);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    if (db_)
        sqlite3_close(db_);
}

// The empty path is what marks such a store: persist(), addInt() and deleteKey() stop after
// changing the map when path_ is empty.
std::unique_ptr<KeyValueStore> KeyValueStore::inMemory(Log& log) {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(log, nullptr, {}));
}

// A default one means success. The primary code decides what open() does next; the extended one, 0
// when not known, only serves to word the reason in whyUnsaved().
struct KeyValueStore::Failure {
    int code = SQLITE_OK; // primary SQLite result code of the step that failed
    std::string message;
    int extended = SQLITE_OK; // its extended code, when known
    bool ok() const { return code == SQLITE_OK; }
};

namespace {

// Only these say the file itself is bad; anything else (locks, a full disk, permissions, I/O)
// is about the moment, and the file must be left as it is.
bool isDamage(int code) {
    // Expects a primary code, so callers mask with 0xff first. SQLITE_ERROR belongs here because
    // it is what preparing a query gives when the table or a column is missing.
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR || code == SQLITE_FORMAT ||
           code == SQLITE_SCHEMA || code == SQLITE_MISMATCH || code == SQLITE_CONSTRAINT;
}

bool isBusy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Less than 64 KiB free counts as full. When the free space cannot be read the answer is no, and
// whyUnsaved() goes on to other causes.
bool diskFull(const fs::path& file) {
    std::error_code ec;
    const fs::space_info space = fs::space(file.parent_path(), ec);
    return !ec && space.available < 64 * 1024;
}

// Which of save.db, its sidecars and its folder cannot be written, if one of them is the cause.
std::string readOnlyPart(const fs::path& file) {
    // The empty suffix is save.db itself. Files that are not there are skipped; the folder is
    // tested last, since SQLite must be able to create the sidecars in it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path p = file.string() + suffix;
        if (access(p.c_str(), F_OK) == 0 && access(p.c_str(), W_OK) != 0)
            return p.string() + " is read-only";
    }
    if (access(file.parent_path().c_str(), W_OK) != 0)
        return "the data directory " + file.parent_path().string() + " is read-only";
    return {};
}

// Extended codes that say the shared-memory index beside the save is what cannot be used.
bool aboutTheIndex(int extended) {
    // These are compared as full extended codes. Cut down to the primary code they would be plain
    // SQLITE_IOERR or SQLITE_READONLY and look like any other failure of that sort.
    for (int c : {SQLITE_IOERR_SHMOPEN, SQLITE_IOERR_SHMSIZE, SQLITE_IOERR_SHMMAP, SQLITE_IOERR_SHMLOCK,
                  SQLITE_READONLY_CANTINIT, SQLITE_READONLY_CANTLOCK})
        if (extended == c)
            return true;
    return false;
}

// Why writes do not reach the file, naming the file at fault; `extended` is SQLite's extended
// result code of the failure.
std::string whyUnsaved(int extended, const std::string& message, const fs::path& file) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_SHMMAP & 0xff is
    // SQLITE_IOERR.
    const int code = extended & 0xff;
    // A full disk can also show as a failed read, write or open, so for those two codes the free
    // space is asked as well.
    if (code == SQLITE_FULL || ((code == SQLITE_IOERR || code == SQLITE_CANTOPEN) && diskFull(file)))
        return "disk full";
    if (isBusy(code))
        return "the save file is locked by another program";
    // Comes before the tests on the code because it can name the very file or folder, where a code
    // says only that something is read-only.
    if (std::string part = readOnlyPart(file); !part.empty())
        return part;
    if (aboutTheIndex(extended))
        return file.string() + "-shm cannot be used (" + message + "); remove it while the game is closed";
    if (code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_AUTH)
        return "the save file is read-only";
    return message;
}

// Removes what a failed open created (a partial save.db on a first launch, its sidecars), so a
// full disk leaves the folder as it found it.
void removeCreated(const fs::path& file, const std::vector<bool>& existed) {
    std::error_code ec;
    // Same order as in whatExists(), since the flags are matched to the suffixes by position. A
    // suffix added to one list must go into the other, and into the count below.
    const char* suffixes[] = {"", "-wal", "-shm", "-journal"};
    for (size_t i = 0; i < 4; ++i)
        if (!existed[i])
            fs::remove(file.string() + suffixes[i], ec);
}

// The snapshot for removeCreated(). It has to be taken before SQLite opens the file for writing,
// as that can create any of the four.
std::vector<bool> whatExists(const fs::path& file) {
    std::vector<bool> out;
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        out.push_back(fs::exists(file.string() + suffix, ec));
    return out;
}

// Keeps counters at the ends of the int32 range and lets none wrap: 2147483647 + 1 stays
// 2147483647. The sum has to be made in 64 bits before it comes here.
int32_t saturated(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

namespace {

// A file: URI for SQLite, every byte outside the plain path characters escaped.
std::string uriOf(const fs::path& file) {
    std::string out = "file:";
    static const char* hex = "0123456789ABCDEF";
    // The unsigned type keeps bytes above 127 positive for isalnum() and the shift. A space, 0x20,
    // becomes hex[2] and hex[0], so %20. A '?' or '#' in the path is escaped too; left plain it
    // would end the path and spoil the ?immutable=1 that tryOpen() appends.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~')
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

// Opens the file, sets the connection up, fills the map and prepares the statements; out is set
// only when all of that worked. In the two reading modes nothing is created or changed in the
// tables.
KeyValueStore::Failure KeyValueStore::tryOpen(const fs::path& file, Mode mode, Log& log,
                                              std::unique_ptr<KeyValueStore>& out) {
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    if (mode == Mode::Write)
        rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    else if (mode == Mode::Read)
        rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    else // reads the file as it lies, touching no sidecar and taking no lock
        rc = sqlite3_open_v2((uriOf(file) + "?immutable=1").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a connection even when the open fails, and it must still be closed.
        // Its message is copied into f before that, as it goes with the connection; a null db
        // means it could not be allocated.
        Failure f{rc & 0xff, db ? sqlite3_errmsg(db) : "out of memory",
                  db ? sqlite3_extended_errcode(db) : rc};
        if (db)
            sqlite3_close(db);
        return f;
    }
    // The wait for another program's lock while opening; kWriteWaitMs takes its place once the
    // store is ready.
    sqlite3_busy_timeout(db, kBusyWaitMs);
    // From here the store owns db, so a failure below closes it through the destructor.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(log, db, file));
    const bool readOnly = mode != Mode::Write;
    // Set before loadAll(), because setRowsAside() looks at it to leave the rows of a file opened
    // for reading where they are.
    if (readOnly)
        store->readOnlyReason_ = "opened for reading only";
    std::string error;
    int code = SQLITE_OK;
    int extended = SQLITE_OK;
    // Keeps the codes of a failed statement at once, before another call on the connection
    // replaces them.
    auto step = [&](const char* sql) {
        if (exec(db, sql, error))
            return true;
        code = sqlite3_errcode(db) & 0xff;
        extended = sqlite3_extended_errcode(db);
        return false;
    };
    // The chain stops at the first failure, so error and the codes belong to that step.
    // synchronous=FULL makes SQLite sync the WAL at each commit, so that a finished write can
    // outlast a power cut.
    bool ok = readOnly ? step("PRAGMA query_only=1")
                       : step("PRAGMA journal_mode=WAL") && step("PRAGMA synchronous=FULL") && step(kSchema);
    ok = ok && store->loadAll(error, code) && store->prepare(error, code);
    // A failure must not carry SQLITE_OK, which open() would take for success, so SQLITE_ERROR
    // stands in. Only step() fills extended; when loading or preparing failed, the primary code is
    // passed on in its place.
    if (!ok)
        return {code == SQLITE_OK ? SQLITE_ERROR : code, error, extended ? extended : code};
    sqlite3_busy_timeout(db, kWriteWaitMs);
    out = std::move(store);
    return {};
}

// Opens a connection of its own, reads enough to tell a sound save from a damaged or foreign one,
// and closes it before tryOpen() starts. A default Failure means the file may be opened for
// writing.
KeyValueStore::Failure KeyValueStore::checkBeforeWriting(const fs::path& file) {
    std::error_code ec;
    // To SQLite a missing or zero-length file is a new database, so there is nothing to check.
    if (!fs::exists(file, ec) || fs::file_size(file, ec) == 0)
        return {};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    Failure f;
    if (rc != SQLITE_OK) {
        f = {rc & 0xff, db ? sqlite3_errmsg(db) : "out of memory"};
        if (db)
            sqlite3_close(db);
        return f;
    }
    sqlite3_busy_timeout(db, kBusyWaitMs);
    // Returns false so that it can end an && or || chain while noting the failure in f.
    auto fail = [&](int code, std::string message) {
        f = {code & 0xff, std::move(message)};
        return false;
    };
    // One text result of a query, or the failure.
    auto single = [&](const char* sql, std::string& text) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            return fail(sqlite3_errcode(db), sqlite3_errmsg(db));
        const int step = sqlite3_step(st);
        if (step == SQLITE_ROW && sqlite3_column_text(st, 0))
            text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // SQLITE_DONE without a row is a success too. The LIMIT 0 query below ends that way:
        // preparing it already proves that the table and its columns exist.
        const bool ok = step == SQLITE_ROW || step == SQLITE_DONE;
        if (!ok)
            fail(sqlite3_errcode(db), sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return ok;
    };
    std::string check, tables, layout;
    // quick_check(1) stops at the first problem and answers "ok" when there is none. The table
    // count comes back as text; "0" is a valid but empty database, which passes, and tryOpen()
    // then creates the table in it.
    bool ok = single("PRAGMA quick_check(1)", check) &&
              (check == "ok" || fail(SQLITE_CORRUPT, "the file fails its integrity check: " + check)) &&
              single("SELECT count(*) FROM sqlite_master", tables);
    // A file with tables but not the store's is another program's: damage, not a fresh save.
    if (ok && tables != "0")
        ok = single("SELECT rowid, key, kind, value FROM store LIMIT 0", layout);
    sqlite3_close(db);
    return f;
}

namespace {

// The problem a damaged save.db is set aside with, or why it could not be.
std::string moveAside(const fs::path& file, const std::string& why, Log& log, fs::path& aside) {
    // Keep the damaged file (and its journal) for the player or support; never overwrite it.
    std::error_code ec;
    // The name is filled in before the rename is tried, so on failure the caller has to clear it.
    aside = asideName(file);
    // The main file goes first: if it cannot be moved, its journal has not moved either and the
    // two still belong together.
    if (fs::exists(file, ec))
        fs::rename(file, aside, ec);
    if (ec)
        return file.string() + " is damaged (" + why + ") and could not be moved aside: " + ec.message();
    // SQLite finds these by the database's name plus the suffix, so they take the new name along
    // with it. A -wal left behind would lie beside the fresh save.db, and changes that are only in
    // it would be missing from the kept copy.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec))
            fs::rename(companion, aside.string() + suffix, ec);
    }
    log.error("Saved state " + file.string() + " is damaged (" + why + "); kept it as " + aside.string() +
              " and started a fresh store");
    return {};
}

} // namespace

// Each return leaves either a store or an error text. The order is directory, kind of file, check
// by reading, moving aside if damaged, opening for writing, and last reading alone with writes
// held in memory. A locked file ends the start; it is neither moved nor opened for reading.
KeyValueStore::OpenResult KeyValueStore::open(const fs::path& dataDir, Log& log) {
    OpenResult result;
    if (std::string problem = describeDirectoryProblem(dataDir); !problem.empty()) {
        result.error = problem;
        return result;
    }
    const fs::path file = dataDir / kFileName;
    if (std::string problem = notRegularFile(file); !problem.empty()) {
        result.error = problem;
        return result;
    }
    const std::string locked = file.string() + " is locked by another program (waited " +
                               std::to_string(kBusyWaitMs / 1000) +
                               " s); close it and start again. The file was left as it is";
    // True when the damaged file is out of the way and a fresh one can be made. On failure
    // movedAside is emptied again, since the code below takes a filled one to mean that the move
    // took place.
    auto setAside = [&](const Failure& failure) {
        result.error = moveAside(file, failure.message, log, result.movedAside);
        if (!result.error.empty())
            result.movedAside.clear();
        return result.error.empty();
    };
    std::vector<bool> existed = whatExists(file);
    // Damage is found by reading only, so a damaged file is set aside exactly as it was.
    if (Failure check = checkBeforeWriting(file); isBusy(check.code)) {
        result.error = locked;
        return result;
    } else if (isDamage(check.code) && !setAside(check)) {
        return result;
    }
    // The old names are free now. With the flags from before the move, removeCreated() would take
    // the files of a failed new open for the player's own and leave them.
    if (!result.movedAside.empty())
        existed = whatExists(file);
    std::unique_ptr<KeyValueStore> store;
    Failure failure = tryOpen(file, Mode::Write, log, store);
    // Damage can also come to light only in the full open, which reads all the rows. The test on
    // movedAside allows one move per start, so a fresh file that fails as well is not set aside in
    // turn.
    if (isDamage(failure.code) && result.movedAside.empty()) {
        if (!setAside(failure))
            return result;
        failure = tryOpen(file, Mode::Write, log, store);
        if (isDamage(failure.code)) {
            result.error = "cannot open " + file.string() +
                           " even after moving the damaged file aside: " + failure.message;
            return result;
        }
    }
    if (failure.ok()) {
        if (!result.movedAside.empty())
            store->startNotice_ = "The saved progress was damaged and kept aside; a fresh start";
        result.store = std::move(store);
        return result;
    }
    if (isBusy(failure.code)) {
        result.error = locked;
        return result;
    }
    // Readable but not writable: play on with what the file holds; writes are held in memory.
    const std::string reason =
        whyUnsaved(failure.extended ? failure.extended : failure.code, failure.message, file);
    // Done after the reason was worked out from the files as they lay, and before the test below,
    // which would otherwise take a partial save.db from a first launch for a real save.
    removeCreated(file, existed);
    std::unique_ptr<KeyValueStore> readOnly;
    std::error_code ec;
    // With changes waiting in the -wal, an ordinary reading connection is tried first, because the
    // immutable mode sees save.db alone and not the changes still in the journal.
    if (fs::exists(file, ec)) {
        // Without a -wal everything is in save.db itself: read it without touching a sidecar.
        const bool journal =
            fs::exists(file.string() + "-wal", ec) && fs::file_size(file.string() + "-wal", ec) > 0;
        // (A reading connection that works keeps the index it made: it is in use.)
        if (!journal || !tryOpen(file, Mode::Read, log, readOnly).ok()) {
            // The failed attempt at reading may have made an index file; it goes before save.db is
            // read by itself.
            removeCreated(file, existed);
            tryOpen(file, Mode::ReadIgnoringSidecars, log, readOnly);
        }
        if (!readOnly) {
            result.error = "cannot open " + file.string() + " (" + reason + "); the file was left as it is";
            return result;
        }
    } else {
        // No save exists and none can be made now, so the store starts empty. Giving it the path
        // makes its changes count as held, so retryHeld() can create the file later; without one
        // they would pass as memory only.
        readOnly = inMemory(log);
        readOnly->path_ = file;
    }
    // Replaces the plain text from tryOpen(). While it is filled, retryHeld() makes a new
    // connection before it writes; holding_ sends changes to held_ without trying the file.
    readOnly->readOnlyReason_ = reason;
    readOnly->holding_ = true;
    log.error("Saved state " + file.string() + " cannot be written (" + reason +
              "); progress made now is kept in memory and saved when it can be");
    result.store = std::move(readOnly);
    return result;
}

namespace {

// A row the store can hold, or why not: values must fit the kind they are stored as.
std::optional<KeyValueStore::Value> readValue(sqlite3_stmt* st, const std::string& kind, std::string& why) {
    // The columns are those of the SELECT in loadAll(): 0 rowid, 1 key, 2 kind, 3 value. The type
    // is asked before the value is read, since reading it as another type can convert it.
    int type = sqlite3_column_type(st, 3);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) {
            why = "an int row without a whole number";
            return std::nullopt;
        }
        sqlite3_int64 v = sqlite3_column_int64(st, 3);
        // SQLite integers have 64 bits. 2147483648 is refused here; the cast below would change it
        // to another number.
        if (v < INT32_MIN || v > INT32_MAX) {
            why = "the int " + std::to_string(v) + " is out of range";
            return std::nullopt;
        }
        return KeyValueStore::Value(int32_t(v));
    }
    if (kind == "float") {
        // A whole number is accepted for a float key: 3 is read as 3.0.
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
            why = "a float row without a number";
            return std::nullopt;
        }
        double v = sqlite3_column_double(st, 3);
        // Tested before the cast, as a double beyond the range of float has no defined conversion.
        // 1e39, for example, is refused.
        if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) {
            why = "the float " + std::to_string(v) + " is out of range";
            return std::nullopt;
        }
        return KeyValueStore::Value(float(v));
    }
    if (kind == "string") {
        // NULL reads as the empty text; a number or a blob in a string row is refused below.
        if (type == SQLITE_NULL)
            return KeyValueStore::Value(std::string());
        if (type != SQLITE_TEXT) {
            why = "a string row without text";
            return std::nullopt;
        }
        // The length is taken in bytes and passed to the string, so a zero byte inside the text
        // does not cut it short. An overlong text is refused before it is copied.
        const size_t bytes = size_t(sqlite3_column_bytes(st, 3));
        if (bytes > KeyValueStore::kLongestText) {
            why = "a text of " + std::to_string(bytes) + " bytes, longer than any the game keeps";
            return std::nullopt;
        }
        const unsigned char* text = sqlite3_column_text(st, 3);
        std::string value(reinterpret_cast<const char*>(text), bytes);
        if (!utf8::valid(value)) {
            why = "text that is not valid UTF-8";
            return std::nullopt;
        }
        return KeyValueStore::Value(std::move(value));
    }
    why = "an unknown kind";
    return std::nullopt;
}

} // namespace

// Fills values_ and rowids_ side by side; the row numbers let setDeclaredKinds() and
// setTextLimits() move a row aside later. An unusable row does not fail the load, it is noted and
// skipped. Only an error from SQLite returns false.
bool KeyValueStore::loadAll(std::string& error, int& code) {
    const char* sql = "SELECT rowid, key, kind, value FROM store";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        code = sqlite3_errcode(db_) & 0xff;
        return false;
    }
    // Gathered here and moved after the SELECT is finalized, because changing the table while it
    // is being read could disturb the rows still to come.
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
        // Copied now, since the next step invalidates the column's pointer.
        std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(st, 1));
        // Tested before the value, so that the messages that quote a key have a short, valid text
        // to quote.
        if (name.size() > kLongestKey || !utf8::valid(name)) {
            unreadable.emplace_back(rowid, "a key that is not a short UTF-8 text");
            continue;
        }
        std::optional<Value> value = readValue(st, reinterpret_cast<const char*>(kind), why);
        if (!value) {
            unreadable.emplace_back(rowid, "key '" + name + "': " + why);
            continue;
        }
        values_[name] = std::move(*value);
        rowids_[name] = rowid;
    }
    // The scan broke off, for instance at a corrupt page. The map is incomplete then, and
    // tryOpen() drops the whole store.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        code = sqlite3_errcode(db_) & 0xff;
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE && !unreadable.empty())
        setRowsAside(unreadable);
    return rc == SQLITE_DONE;
}

// Moves rows from store to store_aside in one transaction, so a row is in one table or the other
// and not lost between them. The map is the callers' business: they have dropped these values or
// never put them in.
void KeyValueStore::setRowsAside(const std::vector<std::pair<int64_t, std::string>>& rows) {
    constexpr size_t kLogged = 20;
    for (size_t i = 0; i < rows.size() && i < kLogged; ++i)
        log_.error("Saved state " + path_.string() + ": set aside an unusable row (" + rows[i].second +
                   "); it is kept in the table store_aside");
    // With 25 rows, 20 are named one by one and this line reports the other 5.
    if (rows.size() > kLogged)
        log_.error("Saved state " + path_.string() + ": set aside " + std::to_string(rows.size() - kLogged) +
                   " more unusable rows");
    // Without a file open for writing the rows stay in store; this run simply does without them.
    if (!db_ || !readOnlyReason_.empty())
        return;
    std::string error;
    // IMMEDIATE takes the write lock at the start, so another program's lock shows here and not
    // halfway through the rows.
    bool ok = exec(db_, "BEGIN IMMEDIATE", error) &&
              exec(db_,
                   "CREATE TABLE IF NOT EXISTS store_aside(key, kind, value, reason TEXT, moved TEXT "
                   "DEFAULT CURRENT_TIMESTAMP)",
                   error);
    // Both start as null, so they can be finalized below even when a step before them failed.
    sqlite3_stmt* copy = nullptr;
    sqlite3_stmt* drop = nullptr;
    // The row is copied inside SQLite, so a value the game cannot hold is kept as it was stored.
    // The key, kind and value columns of store_aside have no type or CHECK that could change or
    // refuse it.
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
        // The copy comes before the delete, as it selects from the row that the delete removes.
        ok = sqlite3_step(copy) == SQLITE_DONE && sqlite3_step(drop) == SQLITE_DONE;
        // A statement that has been stepped refuses new bindings until it is reset, so the next
        // round depends on this.
        sqlite3_reset(copy);
        sqlite3_reset(drop);
    }
    if (!ok)
        error = sqlite3_errmsg(db_);
    sqlite3_finalize(copy);
    sqlite3_finalize(drop);
    // ROLLBACK gets a string of its own, so its message cannot replace the cause that is logged
    // below. If BEGIN itself failed there is nothing to undo and its error is dropped.
    std::string ignored;
    if (ok && exec(db_, "COMMIT", error)) {
        // Called after each committed change of rows: here, in persist(), in deleteKey() and in
        // writeInOneTransaction(). A new way of writing needs it as well.
        files::persistCommittedFiles();
        return;
    }
    exec(db_, "ROLLBACK", ignored);
    // The rows stay where they were; they are skipped again at the next start.
    log_.error("Saved state " + path_.string() + ": could not move the unusable rows aside: " + error);
}

// Compiles the two statements that later writes reuse. If the second fails, the first stays in
// upsert_ for the destructor or reopenForWriting() to finalize.
bool KeyValueStore::prepare(std::string& error, int& code) {
    // ?1 is the key, ?2 the kind, ?3 the value. Updating on conflict keeps the row's rowid, where
    // INSERT OR REPLACE would give it a new one and leave rowids_ pointing at the wrong row.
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
    // An empty function takes the declarations away; checkKind() then goes by the kind a key
    // already holds.
    if (!declared_)
        return;
    // A declared key stored in another kind would refuse every later write; it starts over as
    // absent and the old row is kept in the side table.
    std::vector<std::pair<int64_t, std::string>> wrong;
    for (auto it = values_.begin(); it != values_.end();) {
        std::optional<ValueKind> want = declared_(it->first);
        // The variant's index is cast straight to ValueKind, here and in storedKind(), set(),
        // persist() and writeHeld(). The order of Value's alternatives and of the enum must
        // therefore stay the same.
        ValueKind held = ValueKind(it->second.index());
        if (!want || *want == held) {
            ++it;
            continue;
        }
        if (auto row = rowids_.find(it->first); row != rowids_.end())
            wrong.emplace_back(row->second, "key '" + it->first + "' is stored as a " + kindName(held) +
                                                " but the game keeps it as a " + kindName(*want));
        // A key stored as an int but declared a float is gone from here on: getFloat() gives its
        // fallback, and setFloat() is accepted where the old int would have refused it.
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

// The kind a key holds now decides; the declaration counts only for an absent key, and a key with
// neither takes any kind. Reading a held int with getFloat(), for example, logs a line and gives
// the fallback.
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

// checkKind() has made sure that a held value is an int32_t, so std::get cannot throw. The other
// two getters rely on it in the same way.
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
    const std::optional<size_t> limit = textLimit_ ? textLimit_(key) : std::nullopt;
    std::string why;
    // The fixed limit counts bytes, the callback's counts code points: "héllo" has 6 bytes but
    // fits a limit of 5. The bytes are compared first, so an overlong text is not counted through.
    if (value.size() > kLongestText || (limit && utf8::codePoints(value) > *limit))
        why = "longer than it may be";
    else if (!utf8::valid(value))
        why = "not valid UTF-8";
    // A refused text leaves the earlier value in the map and in the file.
    if (!why.empty()) {
        log_.error("Saved key '" + std::string(key) + "': refused to save a text that is " + why);
        return false;
    }
    return set(key, std::string(value));
}

// The map takes the value first and keeps it even when the write fails, so the game goes on with
// the new value. False means either refused for its kind, with nothing changed, or held in memory
// and not yet in the file.
bool KeyValueStore::set(std::string_view key, Value value) {
    if (!checkKind(key, ValueKind(value.index()), true))
        return false;
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // The value is read back from the map, because the parameter has been moved from; the key was
    // just put in, so find() cannot miss.
    return persist(key, values_.find(key)->second);
}

// Switches from writing each change to gathering them; retryHeld() switches back. Only the first
// failure sets saveProblem_, later calls return at once. code is an extended code, which
// whyUnsaved() needs to tell the causes apart.
void KeyValueStore::startHolding(int code) {
    if (holding_)
        return;
    holding_ = true;
    saveProblem_ = whyUnsaved(code, db_ ? sqlite3_errmsg(db_) : "no file", path_);
    if (db_)
        sqlite3_busy_timeout(db_, 0); // from now on the disk is not waited for
    log_.error("Saved state " + path_.string() + " cannot be written (" + saveProblem_ +
               "); changes are kept in memory and saved at the next scene change");
}

// True when the value is in the file or the store has none. On a failure the change is noted in
// held_, and while holding the file is not tried at all.
bool KeyValueStore::persist(std::string_view key, const Value& value) {
    if (path_.empty())
        return true; // a store in memory only
    if (!holding_) {
        sqlite3_reset(upsert_);
        // SQLITE_TRANSIENT has SQLite copy the bytes of the key; the kind names are literals that
        // live as long as the program, so SQLITE_STATIC is enough for them.
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert_, 2, kindName(ValueKind(value.index())), -1, SQLITE_STATIC);
        // Each kind is bound as the storage class that readValue() expects for it. A float is
        // widened to a double, which holds it exactly, so it reads back unchanged.
        if (auto* i = std::get_if<int32_t>(&value))
            sqlite3_bind_int(upsert_, 3, *i);
        else if (auto* f = std::get_if<float>(&value))
            sqlite3_bind_double(upsert_, 3, double(*f));
        else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 3, s.data(), int(s.size()), SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc == SQLITE_DONE) {
            files::persistCommittedFiles();
            return true;
        }
        // Resetting a failed statement reports the step's error again, so the connection's code is
        // still that of the failed write.
        startHolding(sqlite3_extended_errcode(db_));
    }
    // The fields are removed, absolute, added and absent. An absolute entry carries no value:
    // writeHeld() takes it from the map, so after several sets the last one is written.
    hold(key, {false, true, 0, 0});
    writeFailed("save key '" + std::string(key) + "'");
    return false;
}

// Folds a change into the one already held for its key, so each key is written once. Additions sum
// up: +3 and then +4 is held as +7, with the absent value of the first. After an absolute change
// an addition needs no note, because the map already has the total.
void KeyValueStore::hold(std::string_view key, Held change) {
    auto it = held_.find(key);
    if (it == held_.end()) {
        held_.emplace(std::string(key), change);
        return;
    }
    Held& was = it->second;
    // Take a delete followed by addInt(key, 5, 10). The map has 15, and the held removal turns
    // into an absolute change, so 15 is written whatever number the file still has.
    if (change.removed || change.absolute)
        was = change;
    else if (was.removed)
        was = {false, true, 0, 0}; // re-created: the value in memory is the whole truth
    else if (!was.absolute)
        was.added += change.added;
}

void KeyValueStore::writeFailed(const std::string& what) {
    // A store that open() started in holding never went through startHolding(), so its reason is
    // still in readOnlyReason_.
    if (saveProblem_.empty())
        saveProblem_ = readOnlyReason_.empty() ? "the save file cannot be written" : readOnlyReason_;
    // A full disk can fail every write of a session; the first few lines say enough.
    constexpr int kLogged = 10;
    // The tenth failure logs its own line and the closing notice; later ones are only counted.
    if (++failedWrites_ <= kLogged)
        log_.error("Could not " + what + " to " + path_.string() + ": " + saveProblem_);
    if (failedWrites_ == kLogged)
        log_.error("Further failed writes to " + path_.string() + " are not logged");
}

// Adds to the number in the file and not to the one in the map, so that an addition by another
// program is kept: with 10 in the map, 12 in the file and a delta of 3, both end at 15. Returns
// the new total even when it is only held. A key of another kind gives absent and changes nothing.
int32_t KeyValueStore::addInt(std::string_view key, int32_t delta, int32_t absent) {
    if (!checkKind(key, ValueKind::Int, true))
        return absent;
    // The sum from the map alone, for a store without a file and for the time of holding.
    auto inMemory = [&] {
        const int32_t now = saturated(int64_t(getInt(key, absent)) + delta);
        values_.insert_or_assign(std::string(key), Value(now));
        return now;
    };
    if (path_.empty())
        return inMemory();
    if (!holding_) {
        int32_t sum = 0;
        int code = SQLITE_OK;
        if (writeInOneTransaction(
                [&] {
                    // Both calls run under one write lock, so no other program can change the row
                    // between the read and the write.
                    sum = saturated(fileInt(key, absent) + int64_t(delta));
                    return upsertInt(key, sum);
                },
                code)) {
            // Only after the commit. A failed transaction leaves the map untouched, so inMemory()
            // below adds the delta once and not twice.
            values_.insert_or_assign(std::string(key), Value(sum));
            return sum;
        }
        startHolding(code);
    }
    const int32_t now = inMemory();
    // Held as a difference and not as a total, so that writeHeld() can put it on top of what the
    // file has by then.
    hold(key, {false, false, int64_t(delta), absent});
    writeFailed("save key '" + std::string(key) + "' (" + (delta < 0 ? "" : "+") + std::to_string(delta) +
                ")");
    return now;
}

// The number the file holds now, or absent when it has no int row for the key. It is clamped to
// the int32 range, so 3000000000 counts as 2147483647; the caller can then add any int32 delta in
// 64 bits without overflow.
int64_t KeyValueStore::fileInt(std::string_view key, int32_t absent) {
    sqlite3_stmt* st = nullptr;
    int64_t value = absent;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM store WHERE key = ?1 AND kind = 'int'", -1, &st,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER)
            value = std::clamp<int64_t>(sqlite3_column_int64(st, 0), INT32_MIN, INT32_MAX);
    }
    sqlite3_finalize(st);
    return value;
}

// Does not commit by itself; addInt() and writeHeld() call it inside writeInOneTransaction().
bool KeyValueStore::upsertInt(std::string_view key, int32_t value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 3, value);
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    return ok;
}

// Commits only when work returns true; otherwise, or when the commit fails, all its writes are
// undone. The rollback covers the database alone, so work must leave the map as it is and the
// caller updates it after true. code is set on failure only.
bool KeyValueStore::writeInOneTransaction(const std::function<bool()>& work, int& code) {
    std::string error;
    if (exec(db_, "BEGIN IMMEDIATE", error)) {
        if (work() && exec(db_, "COMMIT", error)) {
            files::persistCommittedFiles();
            return true;
        }
        code = sqlite3_extended_errcode(db_); // the failure's, not the rollback's
        exec(db_, "ROLLBACK", error);
        return false;
    }
    // The transaction never began, for example because of a lock, so work has not run and there is
    // nothing to roll back.
    code = sqlite3_extended_errcode(db_);
    return false;
}

// Gives a store that was opened without write access a writable connection. The new one is opened
// and set up before the old one is let go, so a failure up to there changes nothing. The map is
// not loaded again; what the file holds by now comes in only through counters.
bool KeyValueStore::reopenForWriting() {
    // Asked again because the path may have changed since the start, and opening a pipe would
    // block.
    if (!notRegularFile(path_).empty())
        return false;
    const std::vector<bool> existed = whatExists(path_);
    sqlite3* db = nullptr;
    std::string error;
    bool ok =
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    // A lock makes the setup fail at once; the wait given to retryHeld() applies only to the
    // transaction after it.
    if (db)
        sqlite3_busy_timeout(db, 0);
    ok = ok && exec(db, "PRAGMA journal_mode=WAL", error) && exec(db, "PRAGMA synchronous=FULL", error) &&
         exec(db, kSchema, error);
    if (!ok) {
        if (db)
            sqlite3_close(db);
        removeCreated(path_, existed);
        return false;
    }
    // The old statements belong to the old connection and must go before it can close. They are
    // set to null so that a failing prepare() leaves no stale pointer to be finalized again.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_)
        sqlite3_close(db_);
    db_ = db;
    int code = 0;
    if (!prepare(error, code))
        return false;
    // Cleared last: if prepare() failed, the reason is still there and the next retry opens the
    // file anew.
    readOnlyReason_.clear();
    return true;
}

// Writes all the held changes in one transaction, so the file gets either all of them or none. New
// counter totals wait in sums until the commit has worked; clearing held_ is left to retryHeld().
bool KeyValueStore::writeHeld() {
    std::map<std::string, int32_t, std::less<>> sums;
    int code = SQLITE_OK;
    const bool ok = writeInOneTransaction(
        [&] {
            for (const auto& [key, change] : held_) {
                if (change.removed) {
                    // Deleting a key the file does not have ends in SQLITE_DONE as well, so it is
                    // no failure.
                    sqlite3_reset(remove_);
                    sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
                    const bool done = sqlite3_step(remove_) == SQLITE_DONE;
                    sqlite3_reset(remove_);
                    if (!done)
                        return false;
                    continue;
                }
                // setDeclaredKinds() or setTextLimits() may have dropped the key from the map
                // after its change was held; there is no value to write then.
                auto it = values_.find(key);
                if (it == values_.end())
                    continue;
                if (!change.absolute) {
                    // A counter: what this run added goes on top of what the file holds now.
                    const int32_t sum = saturated(fileInt(key, change.absent) + change.added);
                    if (!upsertInt(key, sum))
                        return false;
                    // With +3 held and 20 in the file by now, 23 is written, and the map takes 23
                    // as well, whatever it showed before.
                    sums[key] = sum;
                    continue;
                }
                sqlite3_reset(upsert_);
                sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(upsert_, 2, kindName(ValueKind(it->second.index())), -1, SQLITE_STATIC);
                if (auto* i = std::get_if<int32_t>(&it->second))
                    sqlite3_bind_int(upsert_, 3, *i);
                else if (auto* f = std::get_if<float>(&it->second))
                    sqlite3_bind_double(upsert_, 3, double(*f));
                else
                    sqlite3_bind_text(upsert_, 3, std::get<std::string>(it->second).data(),
                                      int(std::get<std::string>(it->second).size()), SQLITE_TRANSIENT);
                const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
                sqlite3_reset(upsert_);
                if (!done)
                    return false;
            }
            return true;
        },
        code);
    if (!ok)
        return false;
    for (auto& [key, sum] : sums)
        values_.insert_or_assign(key, Value(sum));
    return true;
}

// True when nothing is left to write, which includes a store that was not holding or has no file.
// False keeps everything in held_ for the next attempt. waitMs is how long a lock is waited for.
bool KeyValueStore::retryHeld(int waitMs) {
    if (!holding_ || path_.empty())
        return true;
    // A filled reason means there is no writable connection yet, and writeHeld() needs one with
    // its statements prepared.
    if (!readOnlyReason_.empty() && !reopenForWriting())
        return false;
    sqlite3_busy_timeout(db_, waitMs);
    const size_t count = held_.size();
    const bool ok = writeHeld();
    // Back to the normal wait after success; after a failure the disk is again not waited for.
    sqlite3_busy_timeout(db_, ok ? kWriteWaitMs : 0);
    if (!ok)
        return false;
    // Only now that the commit has worked may the held changes go. failedWrites_ is not set back,
    // so the limit on log lines counts over the store's whole life.
    holding_ = false;
    held_.clear();
    saveProblem_.clear();
    log_.info("Saved state " + path_.string() + " can be written again; saved " + std::to_string(count) +
              " held changes");
    return true;
}

// One entry for each key with a held change, deletions included, however often it was changed.
std::vector<std::string> KeyValueStore::unsavedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, change] : held_)
        keys.push_back(key);
    return keys;
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// The value leaves the map first, so the key is gone for the game even if the row cannot be
// deleted yet; the removal is then held. A key that is not in the map returns before the file is
// touched.
void KeyValueStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    if (path_.empty())
        return;
    if (!holding_) {
        sqlite3_reset(remove_);
        sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(remove_) == SQLITE_DONE;
        // Read before the reset, and kept for startHolding() to word the reason.
        const int code = sqlite3_extended_errcode(db_);
        sqlite3_reset(remove_);
        if (done) {
            files::persistCommittedFiles();
            return;
        }
        startHolding(code);
    }
    hold(key, {true, false, 0, 0});
    writeFailed("delete key '" + std::string(key) + "'");
}

// setString() asks the limit for new texts; the loop below applies it to those already in the map.
// Without a function only the fixed byte limit is left.
void KeyValueStore::setTextLimits(std::function<std::optional<size_t>(std::string_view)> limit) {
    textLimit_ = std::move(limit);
    if (!textLimit_)
        return;
    std::vector<std::pair<int64_t, std::string>> tooLong;
    for (auto it = values_.begin(); it != values_.end();) {
        const auto* text = std::get_if<std::string>(&it->second);
        const std::optional<size_t> most = textLimit_(it->first);
        const size_t length = text ? utf8::codePoints(*text) : 0;
        // A length equal to the limit stays: with a limit of 10, a text of 10 code points is kept
        // and one of 11 is moved aside. Numbers, and keys without a limit, pass.
        if (!text || !most || length <= *most) {
            ++it;
            continue;
        }
        if (auto row = rowids_.find(it->first); row != rowids_.end())
            tooLong.emplace_back(row->second, "key '" + it->first + "': a text of " + std::to_string(length) +
                                                  " characters, longer than the " + std::to_string(*most) +
                                                  " it may hold");
        it = values_.erase(it);
    }
    if (!tooLong.empty())
        setRowsAside(tooLong);
}

// Returns copies, so the caller may change the store while going through them.
std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    std::vector<Entry> out;
    for (auto& [k, v] : values_)
        out.push_back({k, v});
    return out;
}

} // namespace skyramp
