/*
 * Keeps the registry in one SQLite connection: keys are rows of keys linked by parent id, with the
 * three hives seeded under parent 0, and values are rows of vals under a key id. Each row stores
 * its name as given beside an upper-cased fold that lookups and uniqueness use, giving
 * case-insensitive names that keep their case. The connection opens lazily from begin or damage,
 * reads the file's header to refuse foreign or newer files, and sets up a new or older one. It
 * falls back to a read-only connection when the file or its folder cannot be written. Each
 * registry call brackets its work with begin and commit or rollback, every SQLite failure becomes
 * a thrown StoreFailure carrying a result code and a message naming the file, and statements are
 * prepared once per connection, cached, and reset after each use.
 */
#include "store.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>
#include <unistd.h>

namespace plat::reg::detail {
namespace {

// Marks a file as a registry store ("ZVKR"), so another program's database is not mistaken for one.
constexpr int kApplicationId = 0x5A564B52;
// Stored as the file's user_version: a file above it is refused, and one below it, including 0 for
// a new file, goes through setUp.
constexpr int kSchemaVersion = 1;
// How long SQLite retries a locked file before answering SQLITE_BUSY; beginWrite drops it to zero
// while blocked_ holds.
constexpr int kBusyTimeoutMs = 15000;

// UNIQUE over fold forbids two sibling keys, or two values of one key, that differ only in case.
// The hive rows have fixed ids and INSERT OR IGNORE, so running the script on a set-up file
// changes nothing. vals declares no key column, so its rowid gives the insertion order that
// values() lists by.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
  id INTEGER PRIMARY KEY,
  parent INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS vals(
  key INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, fold));
INSERT OR IGNORE INTO keys(id, parent, name, fold) VALUES
  (1, 0, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE'),
  (2, 0, 'HKEY_CURRENT_USER', 'HKEY_CURRENT_USER'),
  (3, 0, 'HKEY_USERS', 'HKEY_USERS');
)sql";

// Returns a cached statement to an unstepped, unbound state on every way out, including a throw
// from fail, so its next use starts from the beginning.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is freed on return.
void bindText(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Uses the byte count, so a name with an embedded zero character is read whole.
QString columnText(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

} // namespace

// Upper-cases each UTF-16 unit on its own, with no locale, so a name and its fold have the same
// length; "Software" and "SOFTWARE" fold alike.
QString foldName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) out.append(c.toUpper());
    return out;
}

Store::Store(QString path) : path_(std::move(path)) {}

Store::~Store() { close(); }

// Statements are finalized before the connection closes, and the cache is cleared with them; a
// second call with nothing open does nothing.
void Store::close() noexcept {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

QString Store::corrupt(const QString& detail) const {
    return QStringLiteral("The registry store %1 is corrupt (%2).").arg(path_, detail);
}

// Never returns. The low byte strips SQLite's extended code. Only corrupt and not-a-database
// results count as damage (ERROR_BADDB, damaged set); everything else, busy and read-only
// included, becomes ERROR_REGISTRY_IO_FAILED.
void Store::fail(int rc, const char* what) {
    const int primary = rc & 0xff;
    const QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) throw StoreFailure{ERROR_BADDB, corrupt(detail), true};
    throw StoreFailure{
        ERROR_REGISTRY_IO_FAILED,
        QStringLiteral("The registry store %1 cannot be used: %2 (%3).").arg(path_, detail, QString::fromUtf8(what))};
}

// sql may hold several statements, as kSchema does; its text goes into the failure message.
void Store::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
}

// Returns the first column of the first row, or 0 when there is no row; the statement is finalized
// before any throw.
int Store::number(const char* sql) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    int value = 0;
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) value = sqlite3_column_int(s, 0), rc = SQLITE_OK;
    sqlite3_finalize(s);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) fail(rc, sql);
    return value;
}

// db_ is kept even when opening fails, because SQLite usually hands back a connection that must
// still be closed; fail reads its message, and open's catch closes it. NOMUTEX leaves
// serialisation to the caller's lock, and sqlite3_db_readonly reports a connection that a
// read-write open could only get for reading.
void Store::connect(const QByteArray& name, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    db_ = db;
    if (rc != SQLITE_OK) fail(rc, "open");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
}

// tables counts every row of sqlite_master, so any schema object at all marks the file as in use.
Store::Header Store::readHeader() {
    return {number("PRAGMA application_id"), number("PRAGMA user_version"),
            number("SELECT count(*) FROM sqlite_master")};
}

// On failure the read transaction is rolled back before rethrowing, so the connection is not left
// inside one.
Store::Header Store::header() {
    // In one read transaction, so that the three tell of one state of the file.
    exec("BEGIN");
    try {
        const Header h = readHeader();
        exec("COMMIT");
        return h;
    } catch (...) {
        rollback();
        throw;
    }
}

// Only a higher version is refused, and the file is not touched.
void Store::refuseNewer(const Header& h) const {
    if (h.version > kSchemaVersion)
        throw StoreFailure{
            ERROR_BADDB,
            QStringLiteral("The registry store %1 was written by a newer version (format %2; this one reads up to %3).")
                .arg(path_)
                .arg(h.version)
                .arg(kSchemaVersion)};
}

// Makes the folder, connects read-write and reads the header, retrying read-only if that failed on
// an unwritable file or folder. Foreign or newer files are refused before setUp writes anything.
void Store::open() {
    if (db_) return;
    try {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        connect(QFile::encodeName(path_), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Header h;
        try {
            h = header();
        } catch (const StoreFailure&) {
            // The store keeps a write-ahead journal, whose readers share an index beside the file.
            // A file we may not write, or a folder with no room for the index (one we may not
            // write), is opened again for reading only: creating objects only reads the store.
            const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
            // A writable file in a writable folder that still cannot be read is a real failure and
            // goes up unchanged.
            if (!readOnly_ && ::access(folder.constData(), W_OK) == 0) throw;
            close();
            openReadOnly();
            h = header();
        }
        // Checked before anything is written: a newer version's store is left as it is.
        if (h.applicationId != kApplicationId && (h.applicationId != 0 || h.tables != 0))
            throw StoreFailure{ERROR_BADDB, QStringLiteral("The file %1 is not a registry store.").arg(path_)};
        // A file with another id, or with id 0 but schema objects already, was refused above; a
        // brand-new empty file (id 0, no objects) passes and is set up next.
        refuseNewer(h);
        // synchronous is a per-connection setting, so a set-up store sets it on each open, while
        // the WAL journal mode persists in the file.
        if (h.applicationId != kApplicationId || h.version < kSchemaVersion)
            setUp();
        else if (!readOnly_)
            exec("PRAGMA synchronous=NORMAL");
    } catch (...) {
        // Closing on any failure leaves db_ null, so the next begin or damage tries the whole open
        // again.
        close();
        throw;
    }
}

// Either way connect sets readOnly_, so setUp and beginWrite refuse writes on this connection.
void Store::openReadOnly() {
    // Writes waiting in the journal are read through the index left beside it, which SQLite then
    // only reads (without one, they cannot be read). Without them the file alone holds the
    // store, read as it stands: no writer can start where no index can be made.
    if (QFileInfo(path_ + QStringLiteral("-wal")).size() > 0)
        connect(QFile::encodeName(path_), SQLITE_OPEN_READONLY);
    else
        connect(QUrl::fromLocalFile(path_).toEncoded() + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// The journal mode and synchronous are set before the transaction begins, since the journal mode
// cannot change inside one.
void Store::setUp() {
    if (readOnly_)
        throw StoreFailure{
            ERROR_REGISTRY_IO_FAILED,
            QStringLiteral("The registry store %1 is new and read-only: it cannot be set up.").arg(path_)};
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    beginWrite();
    try {
        // Another process may have set it up meanwhile, or a newer version.
        refuseNewer(readHeader());
        // CREATE IF NOT EXISTS and INSERT OR IGNORE let a store already set up by another process
        // pass unchanged.
        exec(kSchema);
        exec(QByteArray("PRAGMA application_id=" + QByteArray::number(kApplicationId) +
                        "; PRAGMA user_version=" + QByteArray::number(kSchemaVersion))
                 .constData());
        exec("COMMIT");
    } catch (...) {
        rollback();
        throw;
    }
}

void Store::beginWrite() {
    if (readOnly_)
        throw StoreFailure{ERROR_ACCESS_DENIED,
                           QStringLiteral("The registry store %1 is read-only (the file or its folder cannot be "
                                          "written); nothing was written.")
                               .arg(path_)};
    // Having waited once for a writer that kept the store, later writes do not wait while it does.
    if (blocked_) sqlite3_busy_timeout(db_, 0);
    // A first write waits up to 15 s and fails busy, setting blocked_. The next write tries once
    // with no wait: it fails at once while the other still holds the store, and once the store is
    // free it succeeds with the timeout restored.
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Tests the old blocked_, so the timeout is put back before blocked_ is updated from this
    // attempt.
    if (blocked_) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    blocked_ = (rc & 0xff) == SQLITE_BUSY;
    if (blocked_)
        throw StoreFailure{
            ERROR_REGISTRY_IO_FAILED,
            QStringLiteral("The registry store %1 is kept locked by another program; nothing was written.").arg(path_)};
    if (rc != SQLITE_OK) fail(rc, "begin");
}

QString Store::damage() {
    open();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr);
    QStringList problems;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(s);
        if (rc != SQLITE_ROW) break;
        const QString line = columnText(s, 0);
        if (line != QLatin1String("ok")) problems << line;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) fail(rc, "check");
    return problems.isEmpty() ? QString() : corrupt(problems.join(QStringLiteral("; ")));
}

// The cache lives as long as the connection: close finalizes and clears it, so a reopened store
// prepares its statements again.
sqlite3_stmt* Store::prepare(const char* sql) {
    for (auto& [text, stmt] : cache_)
        if (text == sql) return stmt;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, "prepare");
    cache_.emplace_back(sql, stmt);
    return stmt;
}

void Store::begin(bool write) {
    // The first call of the process opens the file here.
    open();
    if (write) return beginWrite();
    exec("BEGIN"); // deferred: the first read takes a snapshot, and no writer holds it up
}

// A failed commit rolls back before throwing, so no transaction stays open on the connection.
void Store::commit() {
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        rollback();
        fail(rc, "commit");
    }
}

// sqlite3_get_autocommit is nonzero outside a transaction, so this does nothing then, or when
// there is no connection.
void Store::rollback() noexcept {
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// 0 means no such child; stored ids are never 0, since the hives are 1 to 3 and new rows get
// positive ids.
int64_t Store::child(int64_t parent, const QString& name) {
    sqlite3_stmt* s = prepare("SELECT id FROM keys WHERE parent=?1 AND fold=?2");
    Reset r{s};
    sqlite3_bind_int64(s, 1, parent);
    bindText(s, 2, foldName(name));
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return sqlite3_column_int64(s, 0);
    if (rc != SQLITE_DONE) fail(rc, "find key");
    return 0;
}

// An empty path gives root itself without reading, so a hive root always resolves; any missing
// level gives 0.
int64_t Store::resolve(int64_t root, const QStringList& path) {
    int64_t id = root;
    for (const QString& part : path) {
        id = child(id, part);
        if (!id) return 0;
    }
    return id;
}

// Walks down while the levels exist, replacing each with its stored name; at the first missing
// level it stops, and the rest keep the caller's case.
QStringList Store::storedCase(int64_t root, const QStringList& path) {
    QStringList out = path;
    sqlite3_stmt* s = prepare("SELECT id, name FROM keys WHERE parent=?1 AND fold=?2");
    int64_t id = root;
    for (QString& part : out) {
        Reset r{s};
        sqlite3_bind_int64(s, 1, id);
        bindText(s, 2, foldName(part));
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail(rc, "find key");
        id = sqlite3_column_int64(s, 0);
        part = columnText(s, 1);
    }
    return out;
}

// A sibling with the same fold breaks UNIQUE and throws through fail, so callers look with child
// first.
int64_t Store::createChild(int64_t parent, const QString& name) {
    sqlite3_stmt* s = prepare("INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)");
    Reset r{s};
    sqlite3_bind_int64(s, 1, parent);
    bindText(s, 2, name);
    bindText(s, 3, foldName(name));
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) fail(rc, "create key");
    return sqlite3_last_insert_rowid(db_);
}

// Only the first step is taken; a row means true.
bool Store::anyRow(const char* sql, int64_t id, const char* what) {
    sqlite3_stmt* s = prepare(sql);
    Reset r{s};
    sqlite3_bind_int64(s, 1, id);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc, what);
    return rc == SQLITE_ROW;
}

bool Store::exists(int64_t id) { return anyRow("SELECT 1 FROM keys WHERE id=?1", id, "find key"); }

// Ordered by fold, a byte comparison of the upper-cased UTF-8 names.
std::vector<QString> Store::subkeys(int64_t id) {
    sqlite3_stmt* s = prepare("SELECT name FROM keys WHERE parent=?1 ORDER BY fold");
    Reset r{s};
    sqlite3_bind_int64(s, 1, id);
    std::vector<QString> out;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.push_back(columnText(s, 0));
    if (rc != SQLITE_DONE) fail(rc, "list keys");
    return out;
}

bool Store::hasSubkeys(int64_t id) { return anyRow("SELECT 1 FROM keys WHERE parent=?1 LIMIT 1", id, "list keys"); }

// Removes only the key's values and its own row; its children must already be gone, which
// deleteOne sees to.
void Store::removeKey(int64_t id) {
    for (const char* sql : {"DELETE FROM vals WHERE key=?1", "DELETE FROM keys WHERE id=?1"}) {
        sqlite3_stmt* s = prepare(sql);
        Reset r{s};
        sqlite3_bind_int64(s, 1, id);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) fail(rc, "delete key");
    }
}

// Answers the value's name in its stored case, not the caller's.
std::optional<StoredValue> Store::value(int64_t id, const QString& name) {
    sqlite3_stmt* s = prepare("SELECT name, type, data FROM vals WHERE key=?1 AND fold=?2");
    Reset r{s};
    sqlite3_bind_int64(s, 1, id);
    bindText(s, 2, foldName(name));
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) fail(rc, "read value");
    return StoredValue{columnText(s, 0), DWORD(sqlite3_column_int64(s, 1)),
                       QByteArray(static_cast<const char*>(sqlite3_column_blob(s, 2)), sqlite3_column_bytes(s, 2))};
}

// After Foo is set, setting FOO updates the type and data of the row named Foo, whose rowid, and
// so its place in values(), is unchanged.
void Store::setValue(int64_t id, const QString& name, DWORD type, const QByteArray& data) {
    // An existing value keeps its place (and its name's case) among the key's values.
    sqlite3_stmt* s = prepare("INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                              "ON CONFLICT(key, fold) DO UPDATE SET type=excluded.type, data=excluded.data");
    Reset r{s};
    sqlite3_bind_int64(s, 1, id);
    bindText(s, 2, name);
    bindText(s, 3, foldName(name));
    sqlite3_bind_int64(s, 4, type);
    sqlite3_bind_blob(s, 5, data.constData(), int(data.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) fail(rc, "write value");
}

// sqlite3_changes counts this statement's deletions, so the answer is true only when a value was
// there.
bool Store::removeValue(int64_t id, const QString& name) {
    sqlite3_stmt* s = prepare("DELETE FROM vals WHERE key=?1 AND fold=?2");
    Reset r{s};
    sqlite3_bind_int64(s, 1, id);
    bindText(s, 2, foldName(name));
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) fail(rc, "delete value");
    return sqlite3_changes(db_) > 0;
}

// rowid order is the order in which values were first inserted.
std::vector<StoredValue> Store::values(int64_t id) {
    sqlite3_stmt* s = prepare("SELECT name, type, data FROM vals WHERE key=?1 ORDER BY rowid");
    Reset r{s};
    sqlite3_bind_int64(s, 1, id);
    std::vector<StoredValue> out;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        out.push_back({columnText(s, 0), DWORD(sqlite3_column_int64(s, 1)),
                       QByteArray(static_cast<const char*>(sqlite3_column_blob(s, 2)), sqlite3_column_bytes(s, 2))});
    if (rc != SQLITE_DONE) fail(rc, "list values");
    return out;
}

} // namespace plat::reg::detail
