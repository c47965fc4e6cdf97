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

// A failure of the store file itself; `code` is the registry error to answer with.
struct StoreFailure {
    LONG code;
    QString message;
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

    // Every operation below runs inside a transaction; throws StoreFailure.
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
    void fail(int rc, const char* what);
    // True when the query, with ?1 bound to id, gives a row.
    bool anyRow(const char* sql, int64_t id, const char* what);
    sqlite3_stmt* prepare(const char* sql);

    QString path_;
    sqlite3* db_ = nullptr;
    std::vector<std::pair<const char*, sqlite3_stmt*>> cache_;
};

} // namespace plat::reg::detail
