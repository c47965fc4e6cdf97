/*
 * Carries out the registry functions declared in registry.h over a detail::Store, with all process
 * state in one State object whose mutex each public call holds for its whole run. A call maps its
 * HKEY to a KeyRef (a predefined hive or an entry of the handle table), splits the subkey path,
 * and runs its work through transact. transact opens the store on demand, commits on
 * ERROR_SUCCESS, rolls back otherwise, and turns a thrown StoreFailure into its result code and
 * storeError() text. Handles hold a root and a path rather than a stored key id, so every call
 * resolves the path again; this is how deleted keys are noticed and how useStore leaves handles
 * usable. The classes view reads the user's Software\Classes keys over the machine's and writes to
 * the user's. Text is kept as little-endian UTF-16 bytes and converted from and to code-page bytes
 * only at the byte functions.
 */
#include "store.h"

#include <plat/base/cp1252.h>
#include <plat/registry/registry.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace plat::reg {
namespace {

using detail::Store;
using detail::StoredValue;
using detail::StoreFailure;

// Zero is the parent id of the seeded hive rows in the store's keys table, so it marks the view
// without standing for any stored row.
constexpr int64_t kClassesView = 0; // HKEY_CLASSES_ROOT: HKCU\Software\Classes over HKLM\Software\Classes

// What a handle names: a root and the levels below it, looked up again in each call, so a key that
// is deleted and made again under the same path is reached through an old handle. access holds the
// rights asked for when the handle was opened, and the calls that read, set or enumerate check it.
struct KeyRef {
    int64_t root = 0; // a physical root id, or kClassesView
    QStringList path;
    REGSAM access = KEY_ALL_ACCESS;
};

// Shared by every call of the process and touched only with lock held; store is made on first use
// and dropped again by useStore and renewDamagedStore.
struct State {
    std::mutex lock;
    std::unique_ptr<Store> store;
    QString chosenPath; // set by useStore
    QString lastError;
    std::unordered_map<HKEY, KeyRef> handles;
    // Handles step by 4 and are masked below 0x80000000, so they never meet the predefined hive
    // values; after wrapping they start again at 0x100, so 0, which failed opens leave in *result,
    // is never handed out.
    HKEY nextHandle = 0x100;
};

// A function-local static, built on first use, so calls made during other static initialisation
// still find it constructed.
State& state() {
    static State s;
    return s;
}

const QStringList& classesPath() {
    static const QStringList p{QStringLiteral("Software"), QStringLiteral("Classes")};
    return p;
}

// The four hive handles are fixed values with full rights and no table entry; they need no
// opening, and closing them does nothing.
std::optional<KeyRef> predefined(HKEY key) {
    switch (key) {
    case HKEY_CLASSES_ROOT: return KeyRef{kClassesView, {}, KEY_ALL_ACCESS};
    case HKEY_CURRENT_USER: return KeyRef{detail::kUserRoot, {}, KEY_ALL_ACCESS};
    case HKEY_LOCAL_MACHINE: return KeyRef{detail::kMachineRoot, {}, KEY_ALL_ACCESS};
    case HKEY_USERS: return KeyRef{detail::kUsersRoot, {}, KEY_ALL_ACCESS};
    default: return std::nullopt;
    }
}

// Text types travel through the byte functions in the system code page, one byte per character.
bool isTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Two bytes per UTF-16 unit, low byte first, so "Ab" becomes 0x41 0x00 0x62 0x00; a character
// outside the basic plane stays as its surrogate pair.
QByteArray textToStored(const QString& text) {
    QByteArray out;
    out.resize(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        out[2 * i] = char(u & 0xff);
        out[2 * i + 1] = char(u >> 8);
    }
    return out;
}

// The unit count is the byte count halved and rounded down, so an odd last byte is dropped: 5
// stored bytes give 2 characters.
QString storedToText(const QByteArray& data) {
    QString out;
    out.resize(data.size() / 2);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = QChar(char16_t(uint8_t(data[2 * i]) | (uint8_t(data[2 * i + 1]) << 8)));
    return out;
}

// Non-text types are stored byte for byte. Text bytes are read as the system code page and kept as
// UTF-16, with a terminating zero byte kept as a zero unit.
QByteArray bytesToStored(DWORD type, const uint8_t* data, DWORD size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!isTextType(type)) return raw;
    return textToStored(cp1252::decode(raw));
}

// The reverse of bytesToStored, so a text value written by setText is handed to the byte functions
// as code-page bytes.
QByteArray storedToBytes(const StoredValue& v) {
    if (!isTextType(v.type)) return v.data;
    return cp1252::encode(storedToText(v.data));
}

// The store for this process, opened on first use (and again after a failure, so a repaired
// file is picked up). Call with the lock held.
Store& store(State& s) {
    // The Store constructor only records the path; the file is opened by Store::begin or
    // Store::damage, which try again after an open that failed.
    if (!s.store) {
        // An empty chosenPath, as after useStore with an empty path, means the default location,
        // read again from the environment each time a Store is made.
        QString path = s.chosenPath.isEmpty() ? storePath() : s.chosenPath;
        s.store = std::make_unique<Store>(path);
    }
    return *s.store;
}

// Runs `body` in one transaction of the store; a failure of the store file becomes its code.
template <class F>
LONG transact(State& s, bool write, F&& body) {
    // begin opens the file if needed and, for a write, takes the write lock, so an unusable file
    // or a busy writer shows up here as a StoreFailure.
    Store& st = store(s);
    try {
        st.begin(write);
        const LONG rc = body(st);
        // Any other code, such as ERROR_KEY_DELETED or a refusal found after some rows were
        // written, undoes the whole body.
        if (rc == ERROR_SUCCESS)
            st.commit();
        else
            st.rollback();
        return rc;
    } catch (const StoreFailure& f) {
        // rollback does nothing when no transaction is open, as after a failed begin; the message
        // stays for storeError() until the next failure or useStore.
        st.rollback();
        s.lastError = f.message;
        return f.code;
    }
}

LONG splitPath(const QString& subKey, QStringList* parts) {
    parts->clear();
    if (subKey.isEmpty()) return ERROR_SUCCESS;
    if (subKey.startsWith(QLatin1Char('\\'))) return ERROR_BAD_PATHNAME;
    *parts = subKey.split(QLatin1Char('\\'));
    if (parts->last().isEmpty()) parts->removeLast(); // one trailing "\" is allowed
    for (const QString& p : *parts)
        if (p.isEmpty()) return ERROR_BAD_PATHNAME;
    return ERROR_SUCCESS;
}

std::optional<KeyRef> lookup(State& s, HKEY key) {
    // Predefined values are checked first, so they are never taken from the table.
    if (auto p = predefined(key)) return p;
    auto it = s.handles.find(key);
    if (it == s.handles.end()) return std::nullopt;
    return it->second;
}

// The loop skips numbers still in the table, which matters only once the counter has wrapped.
HKEY addHandle(State& s, KeyRef ref) {
    HKEY h;
    do {
        h = s.nextHandle;
        s.nextHandle = (s.nextHandle + 4) & 0x7ffffffcu;
        if (s.nextHandle == 0) s.nextHandle = 0x100;
    } while (s.handles.count(h));
    s.handles.emplace(h, std::move(ref));
    return h;
}

// The physical keys behind a key path: for a plain hive one id; for the classes view the
// user's key (first) and the machine's key (second). 0 where a key is missing.
struct Physical {
    // For a plain hive only user is filled, with the one resolved id, and machine stays 0.
    int64_t user = 0;
    int64_t machine = 0;
    // Prefers the user's key, so deletions through the classes view act on the user's copy when
    // there is one.
    int64_t first() const { return user ? user : machine; }
    bool exists() const { return user || machine; }
};

// For the view the path goes under Software\Classes of both hives: HKEY_CLASSES_ROOT\.txt resolves
// HKCU\Software\Classes\.txt and HKLM\Software\Classes\.txt.
Physical resolve(Store& st, const KeyRef& ref) {
    if (ref.root != kClassesView) return {st.resolve(ref.root, ref.path), 0};
    const QStringList full = classesPath() + ref.path;
    return {st.resolve(detail::kUserRoot, full), st.resolve(detail::kMachineRoot, full)};
}

// Creates every missing level; answers the id of the last and whether it was new.
int64_t createPath(Store& st, int64_t root, const QStringList& path, bool* created) {
    // Existing levels are found case-insensitively and kept as stored; created is set when any
    // level, even a middle one, is new. Must run inside a write transaction.
    int64_t id = root;
    *created = false;
    for (const QString& part : path) {
        int64_t next = st.child(id, part);
        if (!next) {
            next = st.createChild(id, part);
            *created = true;
        }
        id = next;
    }
    return id;
}

// The key that writes through `ref` go to; for the classes view the user's key, made on demand.
int64_t writableKey(Store& st, const KeyRef& ref, const Physical& ph) {
    // For a plain hive ph.user is the key's own id; callers have already refused a missing key.
    if (ref.root != kClassesView) return ph.user;
    if (ph.user) return ph.user;
    // The user's copy of a machine class key is named as the machine's is.
    bool created;
    // storedCase copies the machine key's stored names for the levels it has. So writing a value
    // through HKCR\txtfile when only HKLM\Software\Classes\TxtFile exists makes
    // HKCU\Software\Classes\TxtFile; levels the machine lacks keep the caller's case.
    return createPath(st, detail::kUserRoot, st.storedCase(detail::kMachineRoot, classesPath() + ref.path), &created);
}

// The user's names win over the machine's of the same folded name; the merged list is sorted by
// folded name again so it keeps the order Store::subkeys gives for a single key.
std::vector<QString> mergedSubkeys(Store& st, const Physical& ph) {
    std::vector<QString> names = ph.user ? st.subkeys(ph.user) : std::vector<QString>{};
    if (ph.machine) {
        for (QString& n : st.subkeys(ph.machine)) {
            const QString f = detail::foldName(n);
            if (std::none_of(names.begin(), names.end(), [&](const QString& m) { return detail::foldName(m) == f; }))
                names.push_back(std::move(n));
        }
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return detail::foldName(a) < detail::foldName(b); });
    }
    return names;
}

// A user value shadows the machine value of the same name; only a name the user's key lacks falls
// through to the machine's.
std::optional<StoredValue> mergedValue(Store& st, const Physical& ph, const QString& name) {
    if (ph.user)
        if (auto v = st.value(ph.user, name)) return v;
    if (ph.machine) return st.value(ph.machine, name);
    return std::nullopt;
}

// The user's values come first in their own order, then the machine's values that no user value
// shadows, so an index counts through the user's values before the machine's.
std::vector<StoredValue> mergedValues(Store& st, const Physical& ph) {
    std::vector<StoredValue> vals = ph.user ? st.values(ph.user) : std::vector<StoredValue>{};
    if (ph.machine)
        for (StoredValue& v : st.values(ph.machine)) {
            const QString f = detail::foldName(v.name);
            if (std::none_of(vals.begin(), vals.end(),
                             [&](const StoredValue& m) { return detail::foldName(m.name) == f; }))
                vals.push_back(std::move(v));
        }
    return vals;
}

// Hands out a value's bytes by the rules of RegQueryValueEx.
LONG deliver(const QByteArray& bytes, DWORD type, DWORD* typeOut, uint8_t* data, DWORD* size) {
    if (typeOut) *typeOut = type;
    if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD needed = DWORD(bytes.size());
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed) std::memcpy(data, bytes.constData(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

// With tree set, children go depth-first before their parent, since Store::removeKey removes only
// one key's row and values; without it, a key with any subkey is refused.
LONG deleteOne(Store& st, int64_t id, bool tree) {
    if (tree)
        for (const QString& name : st.subkeys(id)) deleteOne(st, st.child(id, name), true);
    else if (st.hasSubkeys(id))
        return ERROR_ACCESS_DENIED;
    st.removeKey(id);
    return ERROR_SUCCESS;
}

// The key a call names by a handle and a sub-key path: the handle's key and the path's levels.
LONG namedKey(State& s, HKEY key, const QString& subKey, KeyRef* base, QStringList* parts) {
    // base receives the handle's key even when the path is then refused.
    const auto ref = lookup(s, key);
    if (!ref) return ERROR_INVALID_HANDLE;
    *base = *ref;
    return splitPath(subKey, parts);
}

// A handle whose key has been deleted since it was opened (hive roots are never deleted).
bool handleKeyDeleted(Store& st, const KeyRef& base) { return !base.path.isEmpty() && !resolve(st, base).exists(); }

// Runs `body` on the stored key behind an open handle that grants `need`. A key that is gone
// answers `missingRoot` for a hive root that has no stored row yet, ERROR_KEY_DELETED otherwise.
template <typename Body>
LONG onHandleKey(HKEY key, REGSAM need, bool write, LONG missingRoot, Body body) {
    // Rights are checked before the store is touched, so a handle without the right gets
    // ERROR_ACCESS_DENIED even when the file is unusable.
    State& s = state();
    std::lock_guard g(s.lock);
    auto ref = lookup(s, key);
    if (!ref) return ERROR_INVALID_HANDLE;
    if (!(ref->access & need)) return ERROR_ACCESS_DENIED;
    // A plain hive with an empty path always resolves to its root id, so missingRoot arises only
    // for the classes view when neither Software\Classes key exists.
    return transact(s, write, [&](Store& st) -> LONG {
        const Physical ph = resolve(st, *ref);
        if (!ph.exists()) return ref->path.isEmpty() ? missingRoot : ERROR_KEY_DELETED;
        return body(st, ph);
    });
}

LONG deleteKey(HKEY key, const QString& subKey, bool tree) {
    State& s = state();
    std::lock_guard g(s.lock);
    KeyRef base;
    QStringList parts;
    if (LONG rc = namedKey(s, key, subKey, &base, &parts)) return rc;
    KeyRef target = base;
    target.path += parts;
    return transact(s, true, [&](Store& st) -> LONG {
        // The handle's own key is checked first, so a path under a deleted key answers
        // ERROR_KEY_DELETED rather than ERROR_FILE_NOT_FOUND.
        if (handleKeyDeleted(st, base)) return ERROR_KEY_DELETED;
        const Physical ph = resolve(st, target);
        if (!ph.exists()) return ERROR_FILE_NOT_FOUND;
        // RegDeleteTree with an empty path, even on a hive handle, empties the key and keeps it;
        // through the classes view only the user's key, or failing that the machine's, is emptied.
        if (tree && parts.isEmpty()) {
            // Empties the key but keeps it.
            const int64_t id = ph.first();
            for (const QString& name : st.subkeys(id)) deleteOne(st, st.child(id, name), true);
            for (const StoredValue& v : st.values(id)) st.removeValue(id, v.name);
            return ERROR_SUCCESS;
        }
        // Reached only by RegDeleteKey with an empty path on a hive handle, since the tree case
        // with no levels returned above.
        if (target.path.isEmpty()) return ERROR_ACCESS_DENIED; // a hive root
        // Only one physical key is removed; when both the user's and the machine's exist under the
        // view, the machine's stays visible afterwards.
        return deleteOne(st, ph.first(), tree);
    });
}

} // namespace

// ORMLET_REGISTRY is used when set and non-empty; an empty or unset XDG_CONFIG_HOME falls back to
// .config in the home folder.
QString storePath() {
    const QByteArray env = qgetenv("ORMLET_REGISTRY");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/zvek/registry.db");
}

// Dropping the Store closes its connection, and the next call opens the new path; handles are kept
// because they hold paths, not ids.
void useStore(const QString& path) {
    State& s = state();
    std::lock_guard g(s.lock);
    s.store.reset();
    s.chosenPath = path;
    s.lastError.clear();
}

QString storeError() {
    State& s = state();
    std::lock_guard g(s.lock);
    return s.lastError;
}

// ERROR_ACCESS_DENIED from a read-only store is not counted here.
bool isStoreFailure(LONG result) { return result == ERROR_BADDB || result == ERROR_REGISTRY_IO_FAILED; }

// Checks the store, moves a damaged file aside together with its -wal and -shm companions, then
// opens a fresh store at the same path and checks that.
LONG renewDamagedStore(QString* keptAs) {
    keptAs->clear();
    State& s = state();
    std::lock_guard g(s.lock);
    QString damage;
    try {
        // damage() opens the store first, so a failure to open is caught here too.
        damage = store(s).damage();
    } catch (const StoreFailure& f) {
        s.lastError = f.message;
        // Only SQLite's corrupt and not-a-database results mark a failure as damage; a foreign,
        // newer, locked or unreadable file returns its code and stays put.
        if (!f.damaged) return f.code;
        damage = f.message;
    }
    if (damage.isEmpty()) return ERROR_SUCCESS;
    s.lastError = damage;

    // s.store is set here, since store(s) made it before damage() ran.
    const QString path = s.store->path();
    // The connection is closed before the renames, so this process no longer holds the files being
    // moved.
    s.store.reset();
    QString aside = path + QStringLiteral(".damaged");
    // QFileInfo::exists follows links and misses a dangling one, hence the isSymLink test. With
    // FILE.damaged taken, the names tried are FILE.damaged.2, FILE.damaged.3 and so on.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".damaged.%1").arg(n);
    // The journal and the readers' index go with the file, under the names that pair them.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        // An empty suffix is the file itself, moved first; a failed rename answers at once, and
        // what was already moved stays moved.
        if (!QFileInfo::exists(path + suffix)) continue;
        if (::rename(QFile::encodeName(path + suffix).constData(), QFile::encodeName(aside + suffix).constData()) !=
            0) {
            s.lastError = QStringLiteral("%1 It cannot be put aside as %2: %3.")
                              .arg(damage, aside + suffix, QString::fromLocal8Bit(std::strerror(errno)));
            return ERROR_REGISTRY_IO_FAILED;
        }
    }
    *keptAs = aside;
    try {
        // Opening again at the old path creates and sets up a new empty store, which is then
        // checked.
        store(s).damage();
    } catch (const StoreFailure& f) {
        s.lastError = f.message;
        return f.code;
    }
    return ERROR_SUCCESS;
}

// A hive with an empty path gives back its own value without touching the store; otherwise the new
// handle gets desired as its rights.
LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD, REGSAM desired, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    State& s = state();
    std::lock_guard g(s.lock);
    KeyRef base;
    QStringList parts;
    if (LONG rc = namedKey(s, key, subKey, &base, &parts)) return rc;
    if (parts.isEmpty() && predefined(key)) {
        *result = key;
        return ERROR_SUCCESS;
    }
    KeyRef target{base.root, base.path + parts, desired};
    const LONG rc = transact(s, false, [&](Store& st) -> LONG {
        // An empty resulting path is a hive root, accepted even when, for the classes view, no
        // Software\Classes key exists yet.
        if (resolve(st, target).exists() || target.path.isEmpty()) return ERROR_SUCCESS;
        if (handleKeyDeleted(st, base)) return ERROR_KEY_DELETED;
        return ERROR_FILE_NOT_FOUND;
    });
    // Only a successful open takes a table slot.
    if (rc == ERROR_SUCCESS) *result = addHandle(s, std::move(target));
    return rc;
}

// The base handle needs KEY_CREATE_SUB_KEY only when something must be made; an existing key opens
// whatever the base's rights.
LONG RegCreateKeyEx(HKEY key, const QString& subKey, DWORD, REGSAM desired, HKEY* result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    State& s = state();
    std::lock_guard g(s.lock);
    KeyRef base;
    QStringList parts;
    if (LONG rc = namedKey(s, key, subKey, &base, &parts)) return rc;
    KeyRef target{base.root, base.path + parts, desired};
    bool created = false;
    const LONG rc = transact(s, true, [&](Store& st) -> LONG {
        if (handleKeyDeleted(st, base)) return ERROR_KEY_DELETED;
        // If either physical key exists under the view, nothing is made; the user's copy appears
        // later through writableKey when a value is set.
        if (resolve(st, target).exists() || target.path.isEmpty()) return ERROR_SUCCESS;
        if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
        // Keys made through the classes view go under HKCU\Software\Classes, with the caller's
        // case for missing levels.
        if (target.root == kClassesView)
            createPath(st, detail::kUserRoot, classesPath() + target.path, &created);
        else
            createPath(st, target.root, target.path, &created);
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
    // REG_CREATED_NEW_KEY when any level was made, including only a middle one.
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = (parts.isEmpty() && predefined(key)) ? key : addHandle(s, std::move(target));
    return ERROR_SUCCESS;
}

// A predefined handle closes without taking the lock; closing a table handle twice answers
// ERROR_INVALID_HANDLE the second time.
LONG RegCloseKey(HKEY key) {
    if (predefined(key)) return ERROR_SUCCESS;
    State& s = state();
    std::lock_guard g(s.lock);
    return s.handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKey(HKEY key, const QString& subKey) { return deleteKey(key, subKey, false); }

LONG RegDeleteTree(HKEY key, const QString& subKey) { return deleteKey(key, subKey, true); }

LONG RegDeleteValue(HKEY key, const QString& valueName) {
    return onHandleKey(key, KEY_SET_VALUE, true, ERROR_FILE_NOT_FOUND, [&](Store& st, const Physical& ph) -> LONG {
        // At most one copy is removed per call, the user's first, so when both hives hold the name
        // the machine's value shows through afterwards.
        if (ph.user && st.removeValue(ph.user, valueName)) return ERROR_SUCCESS;
        if (ph.machine && st.removeValue(ph.machine, valueName)) return ERROR_SUCCESS;
        return ERROR_FILE_NOT_FOUND;
    });
}

namespace {
// The value is copied out of the transaction, so the conversion to bytes happens after the lock is
// released.
LONG queryStored(HKEY key, const QString& valueName, std::optional<StoredValue>* out) {
    return onHandleKey(key, KEY_QUERY_VALUE, false, ERROR_FILE_NOT_FOUND, [&](Store& st, const Physical& ph) -> LONG {
        *out = mergedValue(st, ph, valueName);
        return *out ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

// Not run through onHandleKey, because a classes-root handle with no Software\Classes key yet must
// still accept a value; writableKey then creates the user's key.
LONG setStored(HKEY key, const QString& valueName, DWORD type, const QByteArray& stored) {
    State& s = state();
    std::lock_guard g(s.lock);
    auto ref = lookup(s, key);
    if (!ref) return ERROR_INVALID_HANDLE;
    if (!(ref->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    return transact(s, true, [&](Store& st) -> LONG {
        const Physical ph = resolve(st, *ref);
        if (!ph.exists() && !(ref->root == kClassesView && ref->path.isEmpty()))
            return ref->path.isEmpty() ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
        st.setValue(writableKey(st, *ref, ph), valueName, type, stored);
        return ERROR_SUCCESS;
    });
}
} // namespace

LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, uint8_t* data, DWORD* size) {
    std::optional<StoredValue> v;
    if (LONG rc = queryStored(key, valueName, &v)) return rc;
    return deliver(storedToBytes(*v), v->type, type, data, size);
}

LONG RegSetValueEx(HKEY key, const QString& valueName, DWORD, DWORD type, const uint8_t* data, DWORD size) {
    // A null buffer with size 0 stores an empty value.
    if (!data && size) return ERROR_INVALID_PARAMETER;
    return setStored(key, valueName, type, bytesToStored(type, data, size));
}

LONG RegEnumKeyEx(HKEY key, DWORD index, QString* name) {
    return onHandleKey(key, KEY_ENUMERATE_SUB_KEYS, false, ERROR_NO_MORE_ITEMS,
                       [&](Store& st, const Physical& ph) -> LONG {
                           // The merged list is built anew on each call, so adding or removing
                           // subkeys between calls shifts the indices.
                           const std::vector<QString> names = mergedSubkeys(st, ph);
                           if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
                           if (name) *name = names[index];
                           return ERROR_SUCCESS;
                       });
}

LONG RegEnumValue(HKEY key, DWORD index, QString* name, DWORD* type, uint8_t* data, DWORD* size) {
    std::optional<StoredValue> found;
    const LONG rc =
        onHandleKey(key, KEY_QUERY_VALUE, false, ERROR_NO_MORE_ITEMS, [&](Store& st, const Physical& ph) -> LONG {
            std::vector<StoredValue> vals = mergedValues(st, ph);
            if (index >= vals.size()) return ERROR_NO_MORE_ITEMS;
            found = std::move(vals[index]);
            return ERROR_SUCCESS;
        });
    if (rc != ERROR_SUCCESS) return rc;
    // The name is given out even when deliver then answers ERROR_MORE_DATA.
    if (name) *name = found->name;
    return deliver(storedToBytes(*found), found->type, type, data, size);
}

// Makes the key if missing, asking only for set and create rights. The text gets a zero unit
// appended and is stored as UTF-16 directly, skipping the code-page conversion, so characters
// outside the code page are kept.
LONG setText(HKEY key, const QString& subKey, const QString& valueName, const QString& text, DWORD type) {
    HKEY k = 0;
    if (LONG rc = RegCreateKeyEx(key, subKey, 0, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, &k)) return rc;
    const LONG rc = setStored(k, valueName, type, textToStored(text + QChar(0)));
    RegCloseKey(k);
    return rc;
}

QString getText(HKEY key, const QString& subKey, const QString& valueName, LONG* result) {
    LONG dummy;
    // rc refers to the caller's variable or a local one, so every return leaves the code in
    // *result when one was given.
    LONG& rc = result ? *result : dummy;
    HKEY k = 0;
    if ((rc = RegOpenKeyEx(key, subKey, 0, KEY_QUERY_VALUE, &k))) return {};
    std::optional<StoredValue> v;
    rc = queryStored(k, valueName, &v);
    RegCloseKey(k);
    if (rc) return {};
    // A value of another type answers ERROR_FILE_NOT_FOUND, as a missing one does.
    if (!isTextType(v->type)) {
        rc = ERROR_FILE_NOT_FOUND;
        return {};
    }
    QString text = storedToText(v->data);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    // A value present with empty data gives an empty but non-null string, keeping it apart from
    // the null answer for a missing value.
    if (text.isNull()) text = QStringLiteral("");
    return text;
}

} // namespace plat::reg
