// Fonts: free font files copied under the names the game loads. A file that the game also asks
// for by family name gets that family name written into its name table (the copyright and
// licence records stay as they are), and loses its bold flag when the family is to be plain.
// Where the game's layout needs a smaller face or a tighter line than the free font has (text
// placed a line's height above the bottom edge), the copy is drawn smaller (a larger em, so
// every glyph, advance and metric scales together) and gets the line's ascent and descent, with
// a line gap that keeps descenders below that tight line clear of the next line.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <tuple>

#include "Description.h"

namespace contentgen {

namespace {

std::uint32_t u32(const Bytes& b, size_t at) {
    return std::uint32_t(b.at(at)) << 24 | std::uint32_t(b.at(at + 1)) << 16 | std::uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}
std::uint16_t u16(const Bytes& b, size_t at) { return std::uint16_t(b.at(at) << 8 | b.at(at + 1)); }
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v >> 8));
    b.push_back(std::uint8_t(v));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, std::uint16_t(v >> 16));
    put16(b, std::uint16_t(v));
}
void set16(Bytes& b, size_t at, std::uint16_t v) {
    b.at(at) = std::uint8_t(v >> 8);
    b.at(at + 1) = std::uint8_t(v);
}
void set32(Bytes& b, size_t at, std::uint32_t v) {
    set16(b, at, std::uint16_t(v >> 16));
    set16(b, at + 2, std::uint16_t(v));
}

std::uint32_t checksum(const Bytes& b, size_t at, size_t length) {
    std::uint32_t sum = 0;
    for (size_t i = 0; i < (length + 3) / 4; ++i) {
        std::uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (at + i * 4 + k < at + length ? b[at + i * 4 + k] : 0);
        sum += word;
    }
    return sum;
}

// A new name table: the records that name the family replaced, every other record kept.
Bytes renamedTable(const Bytes& font, size_t at, const std::string& family) {
    std::uint16_t count = u16(font, at + 2), storage = u16(font, at + 4);
    struct Record {
        std::uint16_t platform, encoding, language, id;
        Bytes text;
    };
    std::vector<Record> records;
    for (size_t i = 0; i < count; ++i) {
        size_t r = at + 6 + i * 12;
        Record rec{u16(font, r), u16(font, r + 2), u16(font, r + 4), u16(font, r + 6), {}};
        size_t length = u16(font, r + 8), offset = u16(font, r + 10);
        if (rec.id == 1 || rec.id == 2 || rec.id == 3 || rec.id == 4 || rec.id == 6 || rec.id == 16 || rec.id == 17 || rec.id == 21 ||
            rec.id == 22)
            continue;
        rec.text.assign(font.begin() + long(at + storage + offset), font.begin() + long(at + storage + offset + length));
        records.push_back(rec);
    }
    std::string postscript;
    for (char c : family)
        if (c != ' ') postscript += c;
    std::map<int, std::string> names = {{1, family}, {2, "Regular"}, {3, family + " Regular"}, {4, family}, {6, postscript}};
    for (auto& [id, value] : names) {
        Record mac{1, 0, 0, std::uint16_t(id), Bytes(value.begin(), value.end())};
        Record win{3, 1, 0x409, std::uint16_t(id), {}};
        for (char c : value) {
            win.text.push_back(0);
            win.text.push_back(std::uint8_t(c));
        }
        records.push_back(mac);
        records.push_back(win);
    }
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) < std::tie(b.platform, b.encoding, b.language, b.id);
    });
    Bytes table;
    put16(table, 0);
    put16(table, std::uint16_t(records.size()));
    put16(table, std::uint16_t(6 + records.size() * 12));
    Bytes strings;
    for (auto& r : records) {
        put16(table, r.platform);
        put16(table, r.encoding);
        put16(table, r.language);
        put16(table, r.id);
        put16(table, std::uint16_t(r.text.size()));
        put16(table, std::uint16_t(strings.size()));
        strings.insert(strings.end(), r.text.begin(), r.text.end());
    }
    table.insert(table.end(), strings.begin(), strings.end());
    return table;
}

}  // namespace

struct FontStyle {
    std::string family;              // empty: the family stays
    double scale = 1;                // the drawn size against the free font's
    double ascent = 0, descent = 0;  // of a line, in ems of the copy; 0: the font's own
    double lineGap = 0;              // between lines, in ems of the copy, with the ascent and descent
};

Bytes restyleFont(const Bytes& font, const FontStyle& style) {
    std::uint16_t tables = u16(font, 4);
    struct Table {
        std::uint32_t tag;
        Bytes data;
    };
    std::vector<Table> list;
    for (size_t i = 0; i < tables; ++i) {
        size_t r = 12 + i * 16;
        std::uint32_t tag = u32(font, r), offset = u32(font, r + 8), length = u32(font, r + 12);
        if (size_t(offset) + length > font.size()) throw std::runtime_error("a font table lies outside the file");
        Table t{tag, Bytes(font.begin() + offset, font.begin() + offset + length)};
        bool renamed = !style.family.empty();
        if (tag == 0x6E616D65 && renamed) t.data = renamedTable(font, offset, style.family);  // 'name'
        if (tag == 0x68656164 && t.data.size() >= 54) {                                       // 'head': no adjustment yet
            if (renamed) set16(t.data, 44, std::uint16_t(u16(t.data, 44) & ~1u));             // not bold
            set32(t.data, 8, 0);
        }
        if (tag == 0x4F532F32 && t.data.size() >= 64 && renamed) {  // 'OS/2': regular
            std::uint16_t selection = u16(t.data, 62);
            selection = std::uint16_t((selection & ~0x21u) | 0x40u);
            set16(t.data, 62, selection);
            set16(t.data, 4, 400);
        }
        list.push_back(std::move(t));
    }
    auto find = [&](std::uint32_t tag) -> Bytes* {
        for (auto& t : list)
            if (t.tag == tag) return &t.data;
        return nullptr;
    };
    Bytes *head = find(0x68656164), *hhea = find(0x68686561), *os2 = find(0x4F532F32);
    if (!head || head->size() < 54 || !hhea || hhea->size() < 36) throw std::runtime_error("a font without its head and hhea tables");
    double em = u16(*head, 18);
    if (style.scale != 1) {
        em = std::round(em / style.scale);
        if (em < 16 || em > 16384) throw std::runtime_error("a font scale outside what an em can hold");
        set16(*head, 18, std::uint16_t(em));
    }
    if (style.ascent > 0 || style.descent > 0) {
        auto units = [&](double ems) { return std::uint16_t(std::int16_t(std::lround(ems * em))); };
        set16(*hhea, 4, units(style.ascent));
        set16(*hhea, 6, units(-style.descent));
        set16(*hhea, 8, units(style.lineGap));
        if (os2 && os2->size() >= 78) {
            set16(*os2, 68, units(style.ascent));
            set16(*os2, 70, units(-style.descent));
            set16(*os2, 72, units(style.lineGap));
            set16(*os2, 74, units(style.ascent));
            set16(*os2, 76, units(style.descent));
        }
    }
    Bytes out(font.begin(), font.begin() + 12);
    size_t offset = 12 + list.size() * 16;
    Bytes body;
    size_t headAt = 0;
    for (auto& t : list) {
        put32(out, t.tag);
        put32(out, checksum(t.data, 0, t.data.size()));
        put32(out, std::uint32_t(offset + body.size()));
        put32(out, std::uint32_t(t.data.size()));
        if (t.tag == 0x68656164) headAt = offset + body.size();
        body.insert(body.end(), t.data.begin(), t.data.end());
        while (body.size() % 4) body.push_back(0);
    }
    out.insert(out.end(), body.begin(), body.end());
    if (headAt) set32(out, headAt + 8, 0xB1B0AFBAu - checksum(out, 0, out.size()));
    return out;
}

void fontJobs(const Json& description, const std::string& fontFolder, std::vector<Job>& jobs) {
    if (!has(description, "fonts")) return;
    for (auto& entry : member(description, "fonts").GetArray()) {
        std::string path = text(entry, "path"), source = fontFolder + "/" + text(entry, "source");
        FontStyle style{text(entry, "family", ""), number(entry, "scale", 1), number(entry, "ascent", 0), number(entry, "descent", 0),
                        number(entry, "lineGap", 0)};
        bool same = style.family.empty() && style.scale == 1 && style.ascent == 0 && style.descent == 0;
        jobs.push_back([path, source, style, same] {
            std::ifstream in(source, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read font \"" + source + "\"");
            Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                return std::vector<Output>{{path, same ? bytes : restyleFont(bytes, style)}};
            } catch (const std::exception& error) {
                throw std::runtime_error(source + ": " + error.what());
            }
        });
    }
    if (has(description, "fontLicence")) {
        std::string path = text(description, "fontLicence"), from = "/usr/share/doc/fonts-dejavu-core/copyright";
        jobs.push_back([path, from] {
            std::ifstream in(from, std::ios::binary);
            Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.empty()) throw std::runtime_error("cannot read \"" + from + "\"");
            return std::vector<Output>{{path, bytes}};
        });
    }
}

}  // namespace contentgen
