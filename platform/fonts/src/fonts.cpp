#include <plat/fonts/fonts.h>

#include <plat/base/cp1252.h>

#include <QFontDatabase>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <memory>
#include <mutex>

namespace plat::fonts {
namespace {

// Qt names a family "Name [Foundry]" when two foundries share the name.
QString withoutFoundry(const QString& name) {
    static const QRegularExpression suffix(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(name).remove(suffix);
}

struct FcDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
    void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};

struct Face {
    QByteArray file;
    int index;
};

struct Family {
    bool outline = false;
    std::vector<Face> faces;
};

// The families fontconfig lists, by their first name. Fontconfig is asked rather than Qt because
// Qt adds generic names of its own.
QHash<QString, Family> listFamilies(const QString& only = QString()) {
    QHash<QString, Family> result;
    std::unique_ptr<FcPattern, FcDeleter> pattern(FcPatternCreate());
    if (!only.isEmpty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(only.toUtf8().constData()));
    std::unique_ptr<FcObjectSet, FcDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_FILE, FC_INDEX, nullptr));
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
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
            family.faces.push_back({QByteArray(reinterpret_cast<const char*>(file)), index});
    }
    return result;
}

// A symbol-charset face: a symbol cmap, or the symbol bit of the OS/2 code-page range.
bool faceIsSymbol(FT_Library lib, const Face& face) {
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, face.file.constData(), face.index, &ft) != 0) return false;
    bool symbol = false;
    for (int i = 0; i < ft->num_charmaps && !symbol; ++i) symbol = ft->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL;
    if (!symbol)
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)))
            symbol = os2->version != 0xFFFF && (os2->ulCodePageRange1 & 0x80000000u);
    FT_Done_Face(ft);
    return symbol;
}

// Whether any face of a family is a symbol face; the answer per file is kept.
bool familyIsSymbol(const Family& family) {
    static std::mutex lock;
    static QHash<QByteArray, bool> known;
    static FT_Library lib = nullptr;
    std::lock_guard guard(lock);
    if (!lib && FT_Init_FreeType(&lib) != 0) return false;
    for (const Face& face : family.faces) {
        const QByteArray key = face.file + '#' + QByteArray::number(face.index);
        auto it = known.constFind(key);
        if (it == known.constEnd()) it = known.insert(key, faceIsSymbol(lib, face));
        if (*it) return true;
    }
    return false;
}

} // namespace

bool isSymbolFont(const QString& family) {
    if (family.isEmpty()) return false;
    const QHash<QString, Family> found = listFamilies(family);
    for (auto it = found.constBegin(); it != found.constEnd(); ++it)
        if (familyIsSymbol(*it)) return true;
    return false;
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

uint8_t charsetOf(const QString& family) { return isSymbolFont(family) ? kSymbolCharset : kAnsiCharset; }

std::vector<FontFamily> families() {
    const QHash<QString, Family> installed = listFamilies();
    std::vector<FontFamily> result;
    QSet<QString> seen;
    // Only families Qt can draw.
    for (const QString& qtName : QFontDatabase::families()) {
        const QString name = withoutFoundry(qtName);
        const auto it = installed.constFind(name);
        if (it == installed.constEnd() || seen.contains(name)) continue;
        seen.insert(name);
        result.push_back({name, it->outline ? FontType::TrueType : FontType::Raster,
                          familyIsSymbol(*it) ? kSymbolCharset : kAnsiCharset});
    }
    std::sort(result.begin(), result.end(), [](const FontFamily& a, const FontFamily& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return result;
}

QChar charOfCode(uint8_t code, bool symbolFont) {
    if (symbolFont) return QChar(char16_t(0xF000 + code));
    return QChar(plat::cp1252::toUnicode(code));
}

} // namespace plat::fonts
