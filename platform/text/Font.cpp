#include "platform/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/storage/PlainFile.h"
#include "runtime/Failure.h"
#include "runtime/Text.h"

namespace platform::text {

namespace {

const char* const kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
const char* const kDefaultFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

struct FaceEntry {
    std::string path;                                   // where to read it when bytes are not loaded yet
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // loaded on first use
};

struct Family {
    std::string name;
    FaceEntry faces[4];  // by FontStyle
    bool has(int style) const { return faces[style].bytes || !faces[style].path.empty(); }
};

// A face chosen from the registered or the system's fonts for a family name as asked and a
// style. A face's bytes, once loaded, stay; one that fails to load is never tried again: so the
// same question gets the same face until a font is registered or the registry cleared.
struct Chosen {
    std::string familyName;
    bool bold = false;
    bool italic = false;
    Font::Face face;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Family> embedded;  // by lower-case family name
    std::map<std::string, Family> device;
    bool deviceScanned = false;
    std::vector<Chosen> chosen;
};

Registry& registry() {
    static Registry r;
    return r;
}

FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) rt::fail("cannot start the font rasteriser");
        return lib;
    }();
    return library;
}

std::vector<uint8_t> readFile(const std::string& path) { return storage::PlainFile::readBytes(path, "font", size_t(256) << 20); }

struct Names {
    std::string family;
    FontStyle style = FontStyle::REGULAR;
};

FontStyle styleOf(long flags) {
    bool bold = flags & FT_STYLE_FLAG_BOLD, italic = flags & FT_STYLE_FLAG_ITALIC;
    return bold && italic ? FontStyle::BOLD_ITALIC : bold ? FontStyle::BOLD : italic ? FontStyle::ITALIC : FontStyle::REGULAR;
}

// Caller holds the registry lock (FreeType's library object is not thread safe).
bool readNames(const std::vector<uint8_t>& bytes, Names& out) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(freeType(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) return false;
    out.family = face->family_name ? face->family_name : "";
    out.style = styleOf(face->style_flags);
    FT_Done_Face(face);
    return !out.family.empty();
}

bool readNames(const std::string& path, Names& out) {
    FT_Face face = nullptr;
    if (FT_New_Face(freeType(), path.c_str(), 0, &face) != 0) return false;
    out.family = face->family_name ? face->family_name : "";
    out.style = styleOf(face->style_flags);
    FT_Done_Face(face);
    return !out.family.empty();
}

void scanDeviceFonts(Registry& r) {
    if (r.deviceScanned) return;
    r.deviceScanned = true;
    std::error_code ec;
    std::vector<std::string> paths;
    for (auto& entry : std::filesystem::directory_iterator(kSystemFontFolder, ec))
        if (entry.path().extension() == ".ttf") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    for (auto& path : paths) {
        Names names;
        if (!readNames(path, names)) continue;
        Family& family = r.device[rt::text::lowerCase(names.family)];
        family.name = names.family;
        if (!family.has(static_cast<int>(names.style))) family.faces[static_cast<int>(names.style)].path = path;
    }
}

rt::Ref<Font> makeFont(const std::string& name, FontStyle style, FontType type) {
    auto font = rt::make<Font>(name);
    font->fontStyle = style;
    font->fontType = type;
    return font;
}

// Loads a face's bytes on first use; a file gone since the scan counts as a missing face.
std::shared_ptr<const std::vector<uint8_t>> load(FaceEntry& entry) {
    if (!entry.bytes && !entry.path.empty()) {
        try {
            entry.bytes = std::make_shared<const std::vector<uint8_t>>(readFile(entry.path));
        } catch (const rt::Failure&) {
            entry.path.clear();
        }
    }
    return entry.bytes;
}

// The best face of a family for a style: the exact face, else a face to synthesise from.
bool pick(Family& family, bool bold, bool italic, Font::Face& out) {
    int wanted = (bold ? 1 : 0) + (italic ? 2 : 0);
    // Preference: exact, then drop italic, then drop bold, then regular.
    const int order[4][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 1, 2, 0}};
    for (int style : order[wanted]) {
        if (!family.has(style)) continue;
        auto bytes = load(family.faces[style]);
        if (!bytes) continue;
        out.bytes = bytes;
        // The bytes' address tells apart a family registered again with other files; the
        // renderer's face cache keeps those bytes alive, so the address is not reused.
        char address[32];
        std::snprintf(address, sizeof address, "@%p", static_cast<const void*>(bytes.get()));
        out.key = rt::text::lowerCase(family.name) + "#" + std::to_string(style) + address;
        out.syntheticBold = bold && !(style & 1);
        out.syntheticItalic = italic && !(style & 2);
        return true;
    }
    return false;
}

void ensureDefaultFamily(Registry& r) {
    Family& family = r.device[rt::text::lowerCase(Font::DEFAULT_FAMILY)];
    if (family.name.empty()) family.name = Font::DEFAULT_FAMILY;
    for (int style = 0; style < 4; ++style)
        if (!family.has(style)) family.faces[style].path = std::string(kSystemFontFolder) + "/" + kDefaultFiles[style];
}

}  // namespace

void Font::construct(const std::string& name) { fontName = name; }

rt::Ref<Font> Font::registerFont(const std::string& familyName, const std::string& path, FontStyle style) {
    std::vector<uint8_t> bytes = readFile(path);
    Names names;
    {
        std::lock_guard lock(registry().mutex);
        if (!readNames(bytes, names)) rt::fail("cannot read font \"" + path + "\": not a font file FreeType can open");
    }
    return registerFont(familyName, std::move(bytes), style);
}

rt::Ref<Font> Font::registerFont(const std::string& familyName, std::vector<uint8_t> bytes, FontStyle style) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    Names names;
    if (!readNames(bytes, names)) rt::fail("cannot register font \"" + familyName + "\": the bytes are not a font");
    r.chosen.clear();
    Family& family = r.embedded[rt::text::lowerCase(familyName)];
    if (family.name.empty()) family.name = familyName;
    family.faces[static_cast<int>(style)] = FaceEntry{"", std::make_shared<const std::vector<uint8_t>>(std::move(bytes))};
    return makeFont(family.name, style, FontType::EMBEDDED);
}

rt::Ref<Font> Font::registerFontFile(const std::string& path) {
    auto info = fromFile(path);
    return registerFont(info->fontName, path, info->fontStyle);
}

rt::Ref<Font> Font::fromFile(const std::string& path) {
    std::vector<uint8_t> bytes = readFile(path);
    Names names;
    {
        std::lock_guard lock(registry().mutex);
        if (!readNames(bytes, names)) rt::fail("cannot read font \"" + path + "\": not a font file FreeType can open");
    }
    return makeFont(names.family, names.style, FontType::EMBEDDED);
}

rt::Ref<Font> Font::fromBytes(const std::vector<uint8_t>& bytes) {
    Names names;
    {
        std::lock_guard lock(registry().mutex);
        if (!readNames(bytes, names)) rt::fail("cannot read font: the bytes are not a font");
    }
    return makeFont(names.family, names.style, FontType::EMBEDDED);
}

rt::Ref<Font> Font::find(const std::string& familyName) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.embedded.find(rt::text::lowerCase(familyName));
    if (it == r.embedded.end()) return nullptr;
    for (int style = 0; style < 4; ++style)
        if (it->second.has(style)) return makeFont(it->second.name, static_cast<FontStyle>(style), FontType::EMBEDDED);
    return nullptr;
}

std::vector<rt::Ref<Font>> Font::enumerateFonts(bool enumerateDeviceFonts) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<rt::Ref<Font>> out;
    auto list = [&](std::map<std::string, Family>& families, FontType type) {
        for (auto& [key, family] : families)
            for (int style = 0; style < 4; ++style)
                if (family.has(style)) out.push_back(makeFont(family.name, static_cast<FontStyle>(style), type));
    };
    list(r.embedded, FontType::EMBEDDED);
    if (enumerateDeviceFonts) {
        scanDeviceFonts(r);
        list(r.device, FontType::DEVICE);
    }
    return out;
}

Font::Face Font::selectFace(const std::string& familyName, bool bold, bool italic) {
    Face face;
    selectFace(familyName, bold, italic, face);
    return face;
}

void Font::selectFace(const std::string& familyName, bool bold, bool italic, Face& out) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const Chosen& c : r.chosen)
        if (c.bold == bold && c.italic == italic && c.familyName == familyName) {
            out = c.face;
            return;
        }
    // Copied, not moved: `out` keeps the room its key had, so a Face reused from call to call
    // never gives it up for a shorter key and grows again for a longer one.
    const Face chosen = chooseFace(familyName, bold, italic);
    out = chosen;
}

Font::Face Font::chooseFace(const std::string& familyName, bool bold, bool italic) {
    Registry& r = registry();
    Face face;
    std::string key = rt::text::lowerCase(familyName);
    auto remember = [&] {
        r.chosen.push_back({familyName, bold, italic, face});
        return face;
    };
    if (auto it = r.embedded.find(key); it != r.embedded.end() && pick(it->second, bold, italic, face)) return remember();
    // Embedded text may name a system family too: the game ships no font files of its own in tests.
    scanDeviceFonts(r);
    if (auto it = r.device.find(key); it != r.device.end() && pick(it->second, bold, italic, face)) return remember();
    // Not remembered past here: a font file of that name may appear later.
    // A format may name a font file directly.
    std::error_code ec;
    if (!familyName.empty() && std::filesystem::is_regular_file(familyName, ec)) {
        Family& family = r.device[key];
        family.name = familyName;
        family.faces[0].path = familyName;
        if (pick(family, bold, italic, face)) {
            Names names;
            if (readNames(*face.bytes, names)) return face;
        }
        r.device.erase(key);
    }
    ensureDefaultFamily(r);
    if (pick(r.device[rt::text::lowerCase(DEFAULT_FAMILY)], bold, italic, face)) return face;
    rt::fail(std::string("cannot find any font: the default family \"") + DEFAULT_FAMILY + "\" is not installed in " + kSystemFontFolder);
}

void Font::clearRegistry() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.embedded.clear();
    r.chosen.clear();
}

}  // namespace platform::text

RT_REGISTER_ENUM(platform::text::FontStyle)
RT_REGISTER_ENUM(platform::text::FontType)

using platform::text::Font;
RT_REGISTER(platform::text::Font, "platform.text.Font", rt::Object) {
    RT_FIELD(c, fontName);
    RT_FIELD(c, fontStyle);
    RT_FIELD(c, fontType);
}
