#include "store.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace plat::reg::detail {
namespace {

// Marks a file as a registry store ("ZVKR"), so another program's database is not mistaken for one.
constexpr int kApplicationId = 0x5A564B52;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 15000;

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

struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void bindText(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

} // namespace

QString foldName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) out.append(c.toUpper());
    return out;
}

Store::Store(QString path) : path_(std::move(path)) {}

Store::~Store() {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    if (db_) sqlite3_close_v2(db_);
}

void Store::fail(int rc, const char* what) {
    const int primary = rc & 0xff;
    const QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        throw StoreFailure{ERROR_BADDB, QStringLiteral("The registry store %1 is corrupt (%2).").arg(path_, detail)};
    throw StoreFailure{
        ERROR_REGISTRY_IO_FAILED,
        QStringLiteral("The registry store %1 cannot be used: %2 (%3).").arg(path_, detail, QString::fromUtf8(what))};
}

void Store::open() {
    if (db_) return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_ = db;
    auto closeAndFail = [&](int code, const char* what) {
        try {
            fail(code, what);
        } catch (...) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw;
        }
    };
    if (rc != SQLITE_OK) closeAndFail(rc, "open");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);

    auto pragmaInt = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        int r = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        int value = 0;
        if (r == SQLITE_OK) r = sqlite3_step(s);
        if (r == SQLITE_ROW) value = sqlite3_column_int(s, 0), r = SQLITE_OK;
        sqlite3_finalize(s);
        if (r != SQLITE_OK && r != SQLITE_DONE) closeAndFail(r, sql);
        return value;
    };
    // Reading the header first tells a damaged or foreign file from a usable one.
    const int appId = pragmaInt("PRAGMA application_id");
    const int tables = pragmaInt("SELECT count(*) FROM sqlite_master");
    if (appId != kApplicationId && (appId != 0 || tables != 0)) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw StoreFailure{ERROR_BADDB, QStringLiteral("The file %1 is not a registry store.").arg(path_)};
    }
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) closeAndFail(rc, "journal mode");
    char* err = nullptr;
    const QByteArray setup = QByteArray("PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE;") + kSchema +
                             QByteArray("PRAGMA application_id=") + QByteArray::number(kApplicationId) +
                             "; PRAGMA user_version=" + QByteArray::number(kSchemaVersion) + "; COMMIT;";
    rc = sqlite3_exec(db_, setup.constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        closeAndFail(rc, "schema");
    }
    if (pragmaInt("PRAGMA user_version") > kSchemaVersion) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw StoreFailure{ERROR_BADDB,
                           QStringLiteral("The registry store %1 was written by a newer version.").arg(path_)};
    }
}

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
    open();
    const int rc = sqlite3_exec(db_, write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, "begin");
}

void Store::commit() {
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        rollback();
        fail(rc, "commit");
    }
}

void Store::rollback() noexcept {
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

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

int64_t Store::resolve(int64_t root, const QStringList& path) {
    int64_t id = root;
    for (const QString& part : path) {
        id = child(id, part);
        if (!id) return 0;
    }
    return id;
}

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

bool Store::anyRow(const char* sql, int64_t id, const char* what) {
    sqlite3_stmt* s = prepare(sql);
    Reset r{s};
    sqlite3_bind_int64(s, 1, id);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc, what);
    return rc == SQLITE_ROW;
}

bool Store::exists(int64_t id) { return anyRow("SELECT 1 FROM keys WHERE id=?1", id, "find key"); }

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

void Store::removeKey(int64_t id) {
    for (const char* sql : {"DELETE FROM vals WHERE key=?1", "DELETE FROM keys WHERE id=?1"}) {
        sqlite3_stmt* s = prepare(sql);
        Reset r{s};
        sqlite3_bind_int64(s, 1, id);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) fail(rc, "delete key");
    }
}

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

bool Store::removeValue(int64_t id, const QString& name) {
    sqlite3_stmt* s = prepare("DELETE FROM vals WHERE key=?1 AND fold=?2");
    Reset r{s};
    sqlite3_bind_int64(s, 1, id);
    bindText(s, 2, foldName(name));
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) fail(rc, "delete value");
    return sqlite3_changes(db_) > 0;
}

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
