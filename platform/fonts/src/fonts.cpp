#include <plat/fonts/fonts.h>

#include <plat/base/cp1252.h>
#include <plat/fonts/charset_cache.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace plat::fonts {
namespace {

// Qt names a family "Name [Foundry]" when two foundries share the name.
QString withoutFoundry(const QString& name) {
    // Most names have none: the expression is asked only of those that end in a bracket.
    if (!name.endsWith(u']')) return name;
    static const QRegularExpression suffix(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(name).remove(suffix);
}

struct FcDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
    void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};

struct Family {
    bool outline = false;
    std::vector<FaceFile> faces;
};

// The families fontconfig lists, by their first name. Fontconfig is asked rather than Qt because
// Qt adds generic names of its own.
QHash<QString, Family> listFamilies(const QString& only = QString()) {
    QHash<QString, Family> result;
    std::unique_ptr<FcPattern, FcDeleter> pattern(FcPatternCreate());
    if (!only.isEmpty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(only.toUtf8().constData()));
    std::unique_ptr<FcObjectSet, FcDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_FILE, FC_INDEX, FC_SYMBOL, nullptr));
    std::unique_ptr<FcFontSet, FcDeleter> set(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!set) return result;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch || !name) continue;
        Family& family = result[QString::fromUtf8(reinterpret_cast<const char*>(name))];
        FcBool outline = FcFalse;
        FcPatternGetBool(set->fonts[i], FC_OUTLINE, 0, &outline);
        family.outline = family.outline || outline;
        FcChar8* file = nullptr;
        int index = 0;
        FcBool symbol = FcFalse;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        FcPatternGetBool(set->fonts[i], FC_SYMBOL, 0, &symbol);
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
            family.faces.push_back({QByteArray(reinterpret_cast<const char*>(file)), index, symbol == FcTrue});
    }
    return result;
}

// The character sets of faces, shared by the process and kept between starts.
std::mutex g_cacheLock;
std::optional<CharsetCache> g_cache;
QString g_cacheFile;
// The last listing, for the application it was made under. Qt's own list, which decides what can
// be drawn, stays as it is for a run unless application fonts come or go, so a listing is kept
// until then: the program fills its font lists more than once as it starts.
std::optional<std::vector<FontFamily>> g_families;
const QGuiApplication* g_familiesApp = nullptr;
int g_familiesGeneration = 0;
// Counts the changes of Qt's font list; bumped from a signal, so it takes no lock.
std::atomic<int> g_fontGeneration{0};

// What fontconfig and the character-set cache say of an installed family.
struct InstalledFamily {
    bool outline = false;
    bool symbol = false;
};
using InstalledSet = QHash<QString, InstalledFamily>;

// The installed set a start listed on another thread, for the first listing to take.
std::optional<InstalledSet> g_prefetched;
std::mutex g_prefetchLock;
std::thread g_prefetch;

void finishPrefetch() {
    std::lock_guard guard(g_prefetchLock);
    if (g_prefetch.joinable()) g_prefetch.join();
}

// Defined after what the thread uses, so that it is joined before they are gone.
struct PrefetchJoiner {
    ~PrefetchJoiner() { finishPrefetch(); }
} g_prefetchJoiner;

CharsetCache& cache() {
    if (!g_cache) g_cache.emplace(g_cacheFile.isEmpty() ? defaultCharsetCacheFile() : g_cacheFile);
    return *g_cache;
}

bool familyIsSymbol(CharsetCache& charsets, const Family& family) {
    bool symbol = false;
    // Every face is asked, so that the cache learns the whole installed set.
    for (const FaceFile& face : family.faces) symbol = charsets.isSymbol(face) || symbol;
    return symbol;
}

} // namespace

bool isSymbolFont(const QString& family) {
    if (family.isEmpty()) return false;
    const QHash<QString, Family> found = listFamilies(family);
    std::lock_guard guard(g_cacheLock);
    bool symbol = false;
    for (auto it = found.constBegin(); it != found.constEnd(); ++it) symbol = familyIsSymbol(cache(), *it) || symbol;
    cache().save();
    return symbol;
}

void setCharsetCacheFile(const QString& path) {
    std::lock_guard guard(g_cacheLock);
    g_cacheFile = path;
    g_cache.reset();
    g_families.reset();
    g_prefetched.reset();
}

QString installedOrEquivalent(const QString& family) {
    if (family.isEmpty()) return {};
    const QHash<QString, Family> found = listFamilies(family);
    if (!found.isEmpty()) return found.constBegin().key();

    // The substitution puts the metric aliases right after the name, with the name's own (strong)
    // binding; the looser aliases (a similar design, a generic family) are bound weakly.
    std::unique_ptr<FcPattern, FcDeleter> pattern(FcPatternCreate());
    const QByteArray wanted = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.constData()));
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return {};
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (value.type != FcTypeString || binding != FcValueBindingStrong) continue;
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(value.u.s));
        if (name.compare(family, Qt::CaseInsensitive) == 0) continue;
        const QHash<QString, Family> equivalent = listFamilies(name);
        if (!equivalent.isEmpty()) return equivalent.constBegin().key();
    }
    return {};
}

const std::vector<DesignFamily>& designFamilies() {
    // Widths decide: a caption sized for the design face must fit in the stand-in. Tahoma is the
    // narrow sibling of Verdana, and DejaVu Sans Condensed narrows DejaVu Sans (Verdana's
    // design family) in the same way; their advances differ by a few per cent, Liberation Sans
    // (Arial's widths) by a little more. MS Sans Serif has Arial's widths at its design sizes.
    // Verdana and DejaVu Sans share their widths within two per cent.
    static const std::vector<DesignFamily> table{
        {"Tahoma", {"DejaVu Sans Condensed", "Liberation Sans"}},
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans Condensed"}},
        {"Verdana", {"DejaVu Sans"}},
    };
    return table;
}

namespace {
// Qt tries a family's substitutions in order before it falls back, so the first installed
// stand-in draws the design family in widgets and on drawing surfaces alike.
void substituteDesignFamilies() {
    for (const DesignFamily& family : designFamilies()) {
        QStringList standIns;
        for (const char* name : family.standIns) standIns << QString::fromLatin1(name);
        QFont::insertSubstitutions(QString::fromLatin1(family.design), standIns);
    }
}
} // namespace
// Before the first font resolves, in every process of the program and of its components.
Q_COREAPP_STARTUP_FUNCTION(substituteDesignFamilies)

QString drawableFamily(const QString& family) {
    static std::mutex lock;
    static QHash<QString, QString> drawable;
    std::lock_guard guard(lock);
    if (const auto it = drawable.constFind(family); it != drawable.constEnd()) return *it;

    QString result = family;
    if (!family.isEmpty() && !QFontDatabase::hasFamily(family)) {
        const QStringList standIns = QFont::substitutes(family);
        const auto installed = std::find_if(standIns.begin(), standIns.end(),
                                            [](const QString& name) { return QFontDatabase::hasFamily(name); });
        if (installed != standIns.end()) {
            // Qt keeps substitutions in lower case; the face is named as Qt lists it.
            result = QFontInfo(QFont(*installed)).family();
            drawable.insert(family, result);
            return result;
        }
        std::unique_ptr<FcPattern, FcDeleter> pattern(FcPatternCreate());
        const QByteArray wanted = family.toUtf8();
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.constData()));
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult outcome = FcResultNoMatch;
        std::unique_ptr<FcPattern, FcDeleter> match(FcFontMatch(nullptr, pattern.get(), &outcome));
        FcChar8* name = nullptr;
        if (match && FcPatternGetString(match.get(), FC_FAMILY, 0, &name) == FcResultMatch) {
            const QString matched = QString::fromUtf8(reinterpret_cast<const char*>(name));
            if (QFontDatabase::hasFamily(matched)) result = matched;
        }
    }
    drawable.insert(family, result);
    return result;
}

uint8_t charsetOf(const QString& family) { return isSymbolFont(family) ? kSymbolCharset : kAnsiCharset; }

namespace {

// Every installed family with its kind and character set; the caller holds the cache lock.
InstalledSet listInstalled() {
    const QHash<QString, Family> installed = listFamilies();
    CharsetCache& charsets = cache();
    InstalledSet result;
    result.reserve(installed.size());
    // Every installed face is asked about, so that the cache keeps exactly the installed set.
    for (auto it = installed.constBegin(); it != installed.constEnd(); ++it)
        result.insert(it.key(), {it->outline, familyIsSymbol(charsets, *it)});
    charsets.forgetUnasked();
    charsets.save();
    return result;
}

// The installed families Qt can draw, sorted.
std::vector<FontFamily> drawableOf(const InstalledSet& installed) {
    std::vector<FontFamily> result;
    QSet<QString> seen;
    for (const QString& qtName : QFontDatabase::families()) {
        const QString name = withoutFoundry(qtName);
        const auto it = installed.constFind(name);
        if (it == installed.constEnd() || seen.contains(name)) continue;
        seen.insert(name);
        result.push_back(
            {name, it->outline ? FontType::TrueType : FontType::Raster, it->symbol ? kSymbolCharset : kAnsiCharset});
    }
    // Qt's list comes sorted already, nearly always in this order too.
    const auto byName = [](const FontFamily& a, const FontFamily& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    };
    if (!std::is_sorted(result.begin(), result.end(), byName)) std::sort(result.begin(), result.end(), byName);
    return result;
}

} // namespace

void prefetchFamilies() {
    std::lock_guard guard(g_prefetchLock);
    if (g_prefetch.joinable()) return;
    g_prefetch = std::thread([] {
        std::lock_guard cacheGuard(g_cacheLock);
        if (!g_families && !g_prefetched) g_prefetched = listInstalled();
    });
}

std::vector<FontFamily> families() {
    finishPrefetch();
    std::lock_guard guard(g_cacheLock);
    if (g_familiesApp != qGuiApp) {
        g_families.reset();
        g_familiesApp = qGuiApp;
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { ++g_fontGeneration; });
    }
    const int generation = g_fontGeneration;
    if (!g_families || g_familiesGeneration != generation) {
        const InstalledSet installed = g_prefetched ? std::move(*g_prefetched) : listInstalled();
        g_prefetched.reset();
        g_families = drawableOf(installed);
        g_familiesGeneration = generation;
    }
    return *g_families;
}

QChar charOfCode(uint8_t code, bool symbolFont) {
    if (symbolFont) return QChar(char16_t(0xF000 + code));
    return QChar(plat::cp1252::toUnicode(code));
}

} // namespace plat::fonts
