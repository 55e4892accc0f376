#include "platform/text/TextLayout.h"
#include "platform/display/PixelBlend.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "runtime/Failure.h"

namespace platform::text {

namespace {

// FreeType objects are not thread safe; text may be laid out on loader threads too.
std::mutex& engineMutex() {
    static std::mutex m;
    return m;
}

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) rt::fail("cannot start the font rasteriser");
        return l;
    }();
    return lib;
}

// A face opened once and kept, with its shaping font (whose cached shape plans and advances
// make a text laid out again allocate nothing) and the size last set on it.
struct LoadedFace {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    FT_F26Dot6 size = -1;
};

// The face's glyph slot keeps the room of the largest outline loaded so far and grows when a
// larger one comes: loading the printable ASCII glyphs once, as the face opens, gives it the
// room of any of them, so the first time a text shows a larger one than before (while a song
// plays, say) loads it in place. Unscaled, as no size is set yet; the room is the same.
void growGlyphLoader(FT_Face face) {
    for (FT_ULong c = 0x20; c < 0x7F; ++c)
        if (FT_UInt glyph = FT_Get_Char_Index(face, c))
            FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
}

LoadedFace& loadedFace(const Font::Face& f) {
    static std::map<std::string, LoadedFace, std::less<>> faces;
    auto found = faces.find(f.key);
    if (found != faces.end() && found->second.face) return found->second;
    auto& entry = faces[f.key];
    if (!entry.face) {
        entry.bytes = f.bytes;
        if (FT_New_Memory_Face(library(), entry.bytes->data(), static_cast<FT_Long>(entry.bytes->size()), 0, &entry.face) != 0) {
            entry.face = nullptr;
            faces.erase(f.key);
            rt::fail("cannot open font face \"" + f.key + "\"");
        }
        growGlyphLoader(entry.face);
    }
    return entry;
}

FT_Face faceFor(const Font::Face& f) { return loadedFace(f).face; }

double clampSize(double size) { return std::isfinite(size) ? std::clamp(size, 1.0, 1000.0) : 12.0; }

// Sets the face's size unless it is already set; the shaping font follows it.
FT_Face sizedFace(const Font::Face& f, double size) {
    LoadedFace& entry = loadedFace(f);
    const auto wanted = static_cast<FT_F26Dot6>(std::lround(clampSize(size) * 64));
    if (entry.size != wanted) {
        FT_Set_Char_Size(entry.face, 0, wanted, 72, 72);
        entry.size = wanted;
        if (entry.shaper) hb_ft_font_changed(entry.shaper);
    }
    return entry.face;
}

hb_font_t* shaperFor(const Font::Face& f, double size) {
    FT_Face face = sizedFace(f, size);
    LoadedFace& entry = loadedFace(f);
    if (!entry.shaper) {
        entry.shaper = hb_ft_font_create_referenced(face);
        hb_ft_font_set_load_flags(entry.shaper, FT_LOAD_NO_HINTING);
    }
    return entry.shaper;
}

// The rasteriser's coverage spans of one glyph, blended straight into the field's pixels: the
// same coverage a rendered glyph bitmap holds, without the bitmap the glyph slot would allocate
// for every glyph drawn.
struct SpanTarget {
    uint32_t* pixels;
    int width, height;
    int ix, iy;  // the pixel the outline's origin falls in
    uint32_t color;
};

void blendSpans(int y, int count, const FT_Span* spans, void* user) {
    const SpanTarget& t = *static_cast<const SpanTarget*>(user);
    // Scan line y (upwards, from the origin) covers the pixel row just above the baseline's y.
    const int yy = t.iy - 1 - y;
    if (yy < 0 || yy >= t.height) return;
    uint32_t* row = t.pixels + static_cast<size_t>(yy) * t.width;
    for (int i = 0; i < count; ++i) {
        if (spans[i].coverage == 0) continue;
        const uint32_t source = (uint32_t(spans[i].coverage) << 24) | (t.color & 0xFFFFFF);
        const int from = std::max(0, t.ix + spans[i].x), to = std::min(t.width, t.ix + spans[i].x + int(spans[i].len));
        for (int xx = from; xx < to; ++xx) row[xx] = display::pixel::over(source, row[xx]);
    }
}

double emboldenStrength(double size) { return clampSize(size) / 24.0; }

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

struct CharInfo {
    double advance = 0;
    double ascent = 0, descent = 0, lineGap = 0;
    int face = 0;
    std::vector<std::pair<uint32_t, double>> glyphs;  // glyph id, x offset from the char's pen position
};

using display::pixel::over;

}  // namespace

TextLayout TextLayout::build(const std::u32string& text, const std::vector<ResolvedTextFormat>& formats, const ResolvedTextFormat& fallback,
                             bool wordWrap, double wrapWidth) {
    TextLayout layout;
    layout.rebuild(text, formats, fallback, wordWrap, wrapWidth);
    return layout;
}

void TextLayout::rebuild(const std::u32string& text, const std::vector<ResolvedTextFormat>& formats, const ResolvedTextFormat& fallback,
                         bool wordWrap, double wrapWidth) {
    std::lock_guard lock(engineMutex());
    TextLayout& layout = *this;
    layout.lines.clear();
    layout.glyphs.clear();
    // The faces list is refilled in place (see faceIndex) and cut to the faces used at the end.
    size_t facesUsed = 0;
    // Past the text (an empty last line) the fallback: a field keeps spare formats past its text.
    auto formatAt = [&](size_t i) -> const ResolvedTextFormat& { return i < text.size() && i < formats.size() ? formats[i] : fallback; };
    auto faceIndex = [&](const ResolvedTextFormat& f) {
        static Font::Face face;  // reused under the engine lock
        Font::selectFace(f.font, f.bold, f.italic, face);
        double size = clampSize(f.size);
        for (size_t i = 0; i < facesUsed; ++i)
            if (layout.faces[i].face.key == face.key && layout.faces[i].size == size &&
                layout.faces[i].face.syntheticBold == face.syntheticBold && layout.faces[i].face.syntheticItalic == face.syntheticItalic)
                return static_cast<int>(i);
        if (facesUsed < layout.faces.size()) {
            layout.faces[facesUsed].face = face;
            layout.faces[facesUsed].size = size;
        } else {
            layout.faces.push_back({face, size});
        }
        return static_cast<int>(facesUsed++);
    };
    // The line gap is the font's room between lines, past its ascent and descent: a font whose
    // line is tighter than its descenders keeps them clear of the next line with it, while its
    // last line stays as tight as its ascent and descent.
    auto metrics = [&](int faceIdx, double& ascent, double& descent, double& lineGap) {
        FT_Face face = faceFor(layout.faces[faceIdx].face);
        double scale = layout.faces[faceIdx].size / face->units_per_EM;
        ascent = face->ascender * scale;
        descent = -face->descender * scale;
        lineGap = std::max(0.0, (face->height - (face->ascender - face->descender)) * scale);
    };

    // Scratch kept from layout to layout (the engine lock is held): every entry is reset, its
    // glyph list keeping its storage.
    static std::vector<CharInfo> info;
    static std::u32string shaped;
    static hb_buffer_t* const buffer = hb_buffer_create();
    if (info.size() < text.size()) {
        // Made once with room for the texts of a screen, each entry with room for the glyphs of
        // a character, so that a longer text than any before makes nothing while a song plays.
        constexpr size_t leastCharacters = 256, glyphsACharacter = 4;
        const size_t was = info.size();
        info.resize(std::max({text.size(), 2 * was, leastCharacters}));
        for (size_t i = was; i < info.size(); ++i) info[i].glyphs.reserve(glyphsACharacter);
        // A paragraph is never longer than the text: whichever texts came before, and in
        // whatever order, the next longer paragraph finds room to be shaped in.
        shaped.reserve(info.size());
        hb_buffer_pre_allocate(buffer, static_cast<unsigned>(info.size()));
    }
    for (size_t i = 0; i < text.size(); ++i) {
        CharInfo& ch = info[i];
        ch.advance = ch.ascent = ch.descent = ch.lineGap = 0;
        ch.face = 0;
        ch.glyphs.clear();
    }
    double y = GUTTER;
    size_t p = 0;
    while (p <= text.size()) {
        // One paragraph: [p, end), ended by a line break or the end of the text.
        size_t end = p;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        size_t next = end;
        if (next < text.size())
            next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
        else
            next = text.size() + 1;

        // Shape runs of one face, size and spacing.
        for (size_t r = p; r < end;) {
            const ResolvedTextFormat& f = formatAt(r);
            size_t rEnd = r + 1;
            while (rEnd < end) {
                const ResolvedTextFormat& g = formatAt(rEnd);
                if (g.font != f.font || g.size != f.size || g.bold != f.bold || g.italic != f.italic || g.letterSpacing != f.letterSpacing)
                    break;
                ++rEnd;
            }
            int fi = faceIndex(f);
            hb_font_t* font = shaperFor(layout.faces[fi].face, layout.faces[fi].size);
            double ascent, descent, lineGap;
            metrics(fi, ascent, descent, lineGap);
            // Kept from run to run under the engine lock: cleared, it keeps its storage.
            hb_buffer_clear_contents(buffer);
            shaped.assign(text.begin() + p, text.begin() + end);
            for (auto& c : shaped)
                if (c == '\t') c = ' ';
            hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(shaped.data()), static_cast<int>(shaped.size()),
                                static_cast<unsigned>(r - p), static_cast<int>(rEnd - r));
            hb_buffer_guess_segment_properties(buffer);
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_shape(font, buffer, nullptr, 0);
            unsigned count = 0;
            hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
            hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            double bold = layout.faces[fi].face.syntheticBold ? emboldenStrength(layout.faces[fi].size) : 0;
            for (size_t i = r; i < rEnd; ++i) {
                info[i].advance = 0;
                info[i].glyphs.clear();
                info[i].face = fi;
                info[i].ascent = ascent;
                info[i].descent = descent;
                info[i].lineGap = lineGap;
            }
            for (unsigned g = 0; g < count; ++g) {
                size_t ci = p + glyphs[g].cluster;
                if (ci < r || ci >= rEnd) continue;
                CharInfo& ch = info[ci];
                ch.glyphs.push_back({glyphs[g].codepoint, ch.advance + positions[g].x_offset / 64.0});
                ch.advance += positions[g].x_advance / 64.0 + bold;
            }
            for (size_t i = r; i < rEnd; ++i)
                if (!info[i].glyphs.empty() || isSpace(text[i])) info[i].advance += f.letterSpacing;
            r = rEnd;
        }

        // Break into lines.
        const ResolvedTextFormat& pf = formatAt(p < end ? p : std::min(end, text.size()));
        size_t lineStart = p;
        bool firstLine = true;
        auto emit = [&](size_t from, size_t to, bool last) {
            Line line;
            line.begin = from;
            line.end = to;
            line.align = pf.align;
            line.leftInset = pf.leftMargin + (firstLine ? pf.indent : 0);
            line.rightInset = pf.rightMargin;
            line.endsParagraph = last;
            double width = 0, trimmed = 0;
            for (size_t i = from; i < to; ++i) {
                width += info[i].advance;
                if (!isSpace(text[i])) trimmed = width;
                line.ascent = std::max(line.ascent, info[i].ascent);
                line.descent = std::max(line.descent, info[i].descent);
                line.leading = std::max(line.leading, formatAt(i).leading + info[i].lineGap);
            }
            if (from == to) {
                // An empty line takes its height from the format at its break.
                int fi = faceIndex(formatAt(std::min(from, text.size())));
                double lineGap;
                metrics(fi, line.ascent, line.descent, lineGap);
                line.leading = formatAt(std::min(from, text.size())).leading + lineGap;
            }
            line.width = trimmed;
            line.y = y;
            y += line.ascent + line.descent + line.leading;
            size_t index = layout.lines.size();
            double pen = 0;
            for (size_t i = from; i < to; ++i) {
                for (auto& [gid, offset] : info[i].glyphs)
                    layout.glyphs.push_back(Glyph{gid, info[i].face, pen + offset, line.y + line.ascent, formatAt(i).color, i,
                                                  info[i].advance, formatAt(i).underline, index, 0});
                pen += info[i].advance;
            }
            layout.lines.push_back(line);
            firstLine = false;
        };
        double avail = wrapWidth - 2 * GUTTER - pf.leftMargin - pf.rightMargin;
        size_t i = p;
        double width = 0;
        size_t lastBreak = p;  // just after the last space, where a line may end
        while (i < end) {
            double limit = avail - (firstLine ? pf.indent : 0);
            if (wordWrap && i > lineStart && !isSpace(text[i]) && width + info[i].advance > limit) {
                size_t cut = lastBreak > lineStart ? lastBreak : i;
                emit(lineStart, cut, false);
                lineStart = i = cut;
                width = 0;
                lastBreak = lineStart;
                continue;
            }
            width += info[i].advance;
            if (isSpace(text[i])) lastBreak = i + 1;
            ++i;
        }
        emit(lineStart, end, true);
        p = next;
    }

    layout.faces.resize(facesUsed);
    layout.textWidth = 0;
    for (const auto& line : layout.lines) layout.textWidth = std::max(layout.textWidth, line.width + line.leftInset + line.rightInset);
    if (text.empty()) {
        layout.textHeight = 0;
    } else {
        layout.textHeight = y - GUTTER;
        if (!layout.lines.empty()) layout.textHeight -= layout.lines.back().leading;  // leading sits between lines
    }
    layout.align(wrapWidth);
}

void TextLayout::align(double fieldWidth) {
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        double avail = fieldWidth - 2 * GUTTER - line.leftInset - line.rightInset;
        double extra = std::max(0.0, avail - line.width);
        line.x = GUTTER + line.leftInset;
        switch (line.align) {
            case TextFormatAlign::CENTER:
                line.x += extra / 2;
                break;
            case TextFormatAlign::RIGHT:
            case TextFormatAlign::END:
                line.x += extra;
                break;
            default:
                break;
        }
    }
    // Justified lines (all but a paragraph's last) spread their spare width over their spaces.
    for (auto& g : glyphs) g.shift = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        if (line.align != TextFormatAlign::JUSTIFY || line.endsParagraph) continue;
        double avail = fieldWidth - 2 * GUTTER - line.leftInset - line.rightInset;
        double extra = avail - line.width;
        if (extra <= 0) continue;
        // A gap is where a glyph starts past the end of the one before it (a space between).
        int gaps = 0;
        double previousEnd = -1;
        for (auto& g : glyphs) {
            if (g.line != li) continue;
            if (previousEnd >= 0 && g.x > previousEnd + 0.01) ++gaps;
            previousEnd = g.x + g.advance;
        }
        if (gaps == 0) continue;
        double each = extra / gaps;
        int seen = 0;
        previousEnd = -1;
        for (auto& g : glyphs) {
            if (g.line != li) continue;
            if (previousEnd >= 0 && g.x > previousEnd + 0.01) ++seen;
            previousEnd = g.x + g.advance;
            g.shift = each * seen;
        }
    }
}

void TextLayout::paint(uint32_t* pixels, int width, int height, double originX, double originY) const {
    std::lock_guard lock(engineMutex());
    for (const auto& g : glyphs) {
        const FaceUse& use = faces[g.face];
        FT_Face face = sizedFace(use.face, use.size);
        double X = originX + lines[g.line].x + g.x + g.shift, Y = originY + g.y;
        if (!std::isfinite(X) || !std::isfinite(Y) || X < -1e6 || X > 1e6 || Y < -1e6 || Y > 1e6) continue;
        double ix = std::floor(X), iy = std::floor(Y);
        if (g.underline) {
            double scale = use.size / face->units_per_EM;
            double thickness = std::max(1.0, std::round(face->underline_thickness * scale));
            int top = static_cast<int>(std::round(Y - face->underline_position * scale - thickness / 2));
            int x0 = static_cast<int>(std::floor(X)), x1 = static_cast<int>(std::ceil(X + g.advance));
            for (int yy = top; yy < top + thickness; ++yy)
                for (int xx = x0; xx < x1; ++xx)
                    if (xx >= 0 && yy >= 0 && xx < width && yy < height) {
                        uint32_t& d = pixels[static_cast<size_t>(yy) * width + xx];
                        d = over(0xFF000000u | g.color, d);
                    }
        }
        if (FT_Load_Glyph(face, g.glyphId, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) continue;
        if (use.face.syntheticBold) {
            FT_Pos strength = static_cast<FT_Pos>(std::lround(emboldenStrength(use.size) * 64));
            FT_Outline_EmboldenXY(&slot->outline, strength, 0);
        }
        if (use.face.syntheticItalic) {
            FT_Matrix shear{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(std::lround((X - ix) * 64)),
                             -static_cast<FT_Pos>(std::lround((Y - iy) * 64)));
        SpanTarget target{pixels, width, height, static_cast<int>(ix), static_cast<int>(iy), g.color};
        FT_Raster_Params params{};
        params.source = &slot->outline;
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.gray_spans = blendSpans;
        params.user = &target;
        // Only the scan lines and columns that land on the pixels, in the outline's own terms.
        params.clip_box = {-target.ix, target.iy - height, width - target.ix, target.iy};
        FT_Outline_Render(library(), &slot->outline, &params);
    }
}

}  // namespace platform::text
