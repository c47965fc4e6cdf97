#pragma once
// The SQLite file behind the registry functions: physical keys (by id) and their values.
// Not thread-safe: the registry functions serialise every use with one lock.

#include <plat/registry/registry.h>

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::reg::detail {

// Ids of the physical hive roots (HKEY_CLASSES_ROOT is a view, not a root of its own).
inline constexpr int64_t kMachineRoot = 1;
inline constexpr int64_t kUserRoot = 2;
inline constexpr int64_t kUsersRoot = 3;

// A failure of the store file itself; `code` is the registry error to answer with. `damaged`:
// the file is no longer a sound database (a new store may take its place).
struct StoreFailure {
    LONG code;
    QString message;
    bool damaged = false;
};

struct StoredValue {
    QString name;
    DWORD type = REG_NONE;
    QByteArray data; // text types: UTF-16LE code units, as written
};

// Case-insensitive form of a key or value name: each character mapped on its own to upper
// case, so names keep their length.
QString foldName(const QString& name);

class Store {
public:
    explicit Store(QString path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const QString& path() const { return path_; }

    // Opens the file (setting the store up when it is new) and checks every page of it: the
    // damage found, empty when there is none. Throws StoreFailure when the file cannot be read.
    QString damage();

    // Every operation below runs inside a transaction; throws StoreFailure. Reading takes no
    // lock that a writer waits for, nor waits for one; a write waits a bounded time for
    // another writer, and while that one keeps the store, later writes fail at once.
    void begin(bool write);
    void commit();
    void rollback() noexcept;

    int64_t child(int64_t parent, const QString& name); // 0 when missing
    int64_t resolve(int64_t root, const QStringList& path);
    // The path with each existing level in the case it was created with.
    QStringList storedCase(int64_t root, const QStringList& path);
    int64_t createChild(int64_t parent, const QString& name);
    bool exists(int64_t id);
    std::vector<QString> subkeys(int64_t id);
    bool hasSubkeys(int64_t id);
    void removeKey(int64_t id); // with its values; the caller checked for subkeys

    std::optional<StoredValue> value(int64_t id, const QString& name);
    void setValue(int64_t id, const QString& name, DWORD type, const QByteArray& data);
    bool removeValue(int64_t id, const QString& name);
    std::vector<StoredValue> values(int64_t id);

private:
    void open();
    void connect(const QByteArray& name, int flags);
    // Reopens the store for reading only, where it cannot be written.
    void openReadOnly();
    // The store's marks in the file header (read without writing).
    struct Header {
        int applicationId = 0, version = 0, tables = 0;
    };
    Header readHeader();
    Header header(); // in a read transaction of its own
    void refuseNewer(const Header& h) const;
    void setUp();
    void beginWrite();
    [[noreturn]] void fail(int rc, const char* what);
    QString corrupt(const QString& detail) const;
    void exec(const char* sql);
    int number(const char* sql); // the first column of the first row, 0 when none
    void close() noexcept;
    // True when the query, with ?1 bound to id, gives a row.
    bool anyRow(const char* sql, int64_t id, const char* what);
    sqlite3_stmt* prepare(const char* sql);

    QString path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    bool blocked_ = false; // the last write found the store kept by another writer
    std::vector<std::pair<const char*, sqlite3_stmt*>> cache_;
};

} // namespace plat::reg::detail
