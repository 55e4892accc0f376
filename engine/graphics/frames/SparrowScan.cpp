#include "engine/graphics/frames/SparrowScan.h"

#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zazovu::graphics::frames {

namespace {

// Byte classes of the plain shape. Names are kept to ASCII; the general reader takes wider
// names, so a text that uses them simply goes its way.
enum : uint8_t { SPACE = 1, NAME_START = 2, NAME_REST = 4, VALUE_STOP = 8 };

constexpr std::array<uint8_t, 256> byteClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (char c : {' ', '\t', '\n', '\r'}) classes[static_cast<uint8_t>(c)] |= SPACE;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] |= NAME_START | NAME_REST;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= NAME_START | NAME_REST;
    for (int c = '0'; c <= '9'; ++c) classes[c] |= NAME_REST;
    for (char c : {'_', ':'}) classes[static_cast<uint8_t>(c)] |= NAME_START | NAME_REST;
    for (char c : {'-', '.'}) classes[static_cast<uint8_t>(c)] |= NAME_REST;
    // A value ends at its quote; an entity, a tag opener, a NUL or a question mark (which could
    // end a declaration early) sends the text to the general reader.
    for (char c : {'"', '\'', '&', '<', '\0', '?'}) classes[static_cast<uint8_t>(c)] |= VALUE_STOP;
    return classes;
}();

inline bool is(char c, uint8_t kind) { return (byteClasses[static_cast<uint8_t>(c)] & kind) != 0; }

// The first byte at or after p that ends or spoils a value quoted with `quote`, or end.
inline const char* valueStop(const char* p, const char* end, char quote) {
#if defined(__SSE2__)
    // Sixteen bytes at a time while they lie inside the text; the rest one by one.
    const __m128i quotes = _mm_set1_epi8(quote), ampersands = _mm_set1_epi8('&'), openers = _mm_set1_epi8('<');
    const __m128i questions = _mm_set1_epi8('?'), zeros = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, ampersands)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, openers), _mm_cmpeq_epi8(bytes, questions)), _mm_cmpeq_epi8(bytes, zeros)));
        if (int mask = _mm_movemask_epi8(hits)) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    while (p < end && !is(*p, VALUE_STOP)) ++p;
    return p;
}

// Deeper than any atlas goes; the general reader applies the real limit.
constexpr size_t deepest = 64;

class Reader {
public:
    Reader(std::string_view text, SparrowScan::Visit visit, void* context)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), visit_(visit), context_(context) {}

    bool read() {
        if (startsWith("<?xml") && p_ + 5 < end_ && is(p_[5], SPACE)) {
            p_ += 5;
            if (!attributes(nullptr, '?')) return false;
        }
        if (!skipSpaceAndComments()) return false;
        if (!at('<') || p_ + 1 >= end_ || !is(p_[1], NAME_START)) return false;
        size_t depth = 0;
        std::string_view open[deepest];
        while (p_ < end_) {
            if (is(*p_, SPACE)) {
                ++p_;
                continue;
            }
            if (*p_ != '<' || p_ + 1 >= end_) return false;
            if (p_[1] == '!') {
                if (!comment()) return false;
                continue;
            }
            if (p_[1] == '/') {
                p_ += 2;
                std::string_view name = scanName();
                if (depth == 0 || name.empty() || name != open[depth - 1]) return false;
                skipSpace();
                if (!at('>')) return false;
                ++p_;
                if (--depth == 0) return skipSpaceAndComments() && p_ == end_;
                continue;
            }
            ++p_;
            std::string_view name = scanName();
            if (name.empty()) return false;
            SparrowScan::Region* region = nullptr;
            if (depth == 1 && name == "SubTexture") {
                current_.present = 0;
                region = &current_;
            }
            bool closed = false;
            if (!attributes(region, '/', &closed)) return false;
            if (region) visit_(context_, *region);
            if (closed) {
                if (depth == 0) return skipSpaceAndComments() && p_ == end_;
                continue;
            }
            if (depth == deepest) return false;
            open[depth++] = name;
        }
        return false;
    }

private:
    bool at(char c) const { return p_ < end_ && *p_ == c; }
    bool startsWith(std::string_view prefix) const {
        return static_cast<size_t>(end_ - p_) >= prefix.size() && std::memcmp(p_, prefix.data(), prefix.size()) == 0;
    }
    void skipSpace() {
        while (p_ < end_ && is(*p_, SPACE)) ++p_;
    }
    // A comment at p_ ("<!--" up to the first "-->", no NUL inside, as the general reader
    // scans it); false for anything else that starts with "<!".
    bool comment() {
        if (!startsWith("<!--")) return false;
        std::string_view rest(p_ + 4, static_cast<size_t>(end_ - p_ - 4));
        size_t close = rest.find("-->");
        if (close == std::string_view::npos || rest.substr(0, close).find('\0') != std::string_view::npos) return false;
        p_ += 4 + close + 3;
        return true;
    }
    bool skipSpaceAndComments() {
        for (;;) {
            skipSpace();
            if (!startsWith("<!")) return true;
            if (!comment()) return false;
        }
    }
    std::string_view scanName() {
        const char* start = p_;
        if (p_ >= end_ || !is(*p_, NAME_START)) return {};
        ++p_;
        while (p_ < end_ && is(*p_, NAME_REST)) ++p_;
        return std::string_view(start, static_cast<size_t>(p_ - start));
    }

    // The attributes after a tag's name, up to its end: `closer` then '>' ends it (closed),
    // a plain '>' ends a start tag (closer '/' only). Each attribute must follow white space.
    // Walked with a local cursor, which the compiler keeps in a register.
    bool attributes(SparrowScan::Region* region, char closer, bool* closed = nullptr) {
        const char* p = p_;
        const char* const end = end_;
        for (size_t index = 0;; ++index) {
            int slot;
            char quote;
            if (const Expected* known = region ? expected(index, p, end) : nullptr) {
                p += known->length;
                slot = known->slot;
                quote = p[-1];
            } else {
                const char* start = p;
                bool spaced = p < end && is(*p, SPACE);
                while (p < end && is(*p, SPACE)) ++p;
                if (p >= end) return false;
                char c = *p;
                if (c == closer) {
                    if (p + 1 >= end || p[1] != '>') return false;
                    p_ = p + 2;
                    if (closed) *closed = true;
                    return true;
                }
                if (c == '>' && closer == '/') {
                    p_ = p + 1;
                    return true;
                }
                if (!spaced || !is(c, NAME_START)) return false;
                const char* name = p++;
                while (p < end && is(*p, NAME_REST)) ++p;
                size_t nameLength = static_cast<size_t>(p - name);
                while (p < end && is(*p, SPACE)) ++p;
                if (p >= end || *p != '=') return false;
                ++p;
                while (p < end && is(*p, SPACE)) ++p;
                if (p >= end || (*p != '"' && *p != '\'')) return false;
                quote = *p++;
                slot = SparrowScan::slotOf(std::string_view(name, nameLength));
                if (region) learn(index, start, p, slot);
            }
            const char* value = p;
            p = valueStop(p, end, quote);
            if (p >= end || *p != quote) return false;
            // The first of repeated attributes counts, as in the general reader.
            if (region && slot >= 0 && !(region->present & (1u << slot))) {
                region->start[slot] = static_cast<uint32_t>(value - begin_);
                region->length[slot] = static_cast<uint32_t>(p - value);
                region->present |= 1u << slot;
            }
            ++p;
        }
    }

    // The SubTexture elements of a description nearly always spell their attributes alike and in
    // the same order. Each place in that order keeps the text that began its attribute last time
    // (one space, the name, '=' and the quote: ` name="`), so that an attribute beginning the
    // same way is known by one comparison, exactly as the byte-by-byte reading would take it.
    struct Expected {
        char bytes[16];
        size_t length = 0;  // 0: nothing kept
        int slot = -1;
    };
    static constexpr size_t remembered = 16;

    const Expected* expected(size_t index, const char* p, const char* end) const {
#if defined(__SSE2__)
        if (index >= remembered || end - p < 16) return nullptr;
        const Expected& known = expected_[index];
        if (known.length == 0) return nullptr;
        __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(known.bytes));
        unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, kept)));
        unsigned wanted = (1u << known.length) - 1;
        return (same & wanted) == wanted ? &known : nullptr;
#else
        (void)index, (void)p, (void)end;
        return nullptr;
#endif
    }

    // Keeps the attribute read from start to after (its opening quote) for place index, when it
    // is spelt the plain way.
    void learn(size_t index, const char* start, const char* after, int slot) {
        size_t length = static_cast<size_t>(after - start);
        if (index >= remembered || length > 15 || is(start[1], SPACE) || after[-2] != '=' || !is(after[-3], NAME_REST)) return;
        Expected& known = expected_[index];
        std::memcpy(known.bytes, start, length);
        known.length = length;
        known.slot = slot;
    }

    Expected expected_[remembered];
    const char* begin_;
    const char* p_;
    const char* end_;
    SparrowScan::Visit visit_;
    void* context_;
    SparrowScan::Region current_;
};

constexpr const char* slotNames[SparrowScan::SLOTS] = {"name",   "x",          "y",           "width",   "height", "frameX",
                                                       "frameY", "frameWidth", "frameHeight", "rotated", "flipX",  "flipY"};

}  // namespace

bool SparrowScan::read(std::string_view text, Visit visit, void* context) {
    // Offsets are kept in 32 bits.
    if (text.size() >= (size_t(1) << 32)) return false;
    return Reader(text, visit, context).read();
}

bool SparrowScan::read(std::string_view text, std::vector<Region>& regions) {
    regions.clear();
    // About one region per line of a typical description.
    regions.reserve(text.size() / 96 + 1);
    return read(
        text, [](void* list, const Region& region) { static_cast<std::vector<Region>*>(list)->push_back(region); }, &regions);
}

size_t SparrowScan::mostTags(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    size_t count = 0;
#if defined(__SSE2__)
    // Sixteen byte counters (a match compares as -1), summed before any of them can overflow.
    const __m128i openers = _mm_set1_epi8('<'), zeros = _mm_setzero_si128();
    for (size_t blocks = static_cast<size_t>(end - p) / 16; blocks > 0;) {
        size_t run = blocks < 255 ? blocks : 255;
        blocks -= run;
        __m128i counters = zeros;
        for (const char* stop = p + run * 16; p < stop; p += 16)
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), openers));
        __m128i sums = _mm_sad_epu8(counters, zeros);
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; p < end; ++p) count += *p == '<';
    return count;
}

const char* SparrowScan::slotName(Slot slot) { return slotNames[slot]; }

int SparrowScan::slotOf(std::string_view name) {
    switch (name.size()) {
        case 1:
            return name[0] == 'x' ? X : name[0] == 'y' ? Y : -1;
        case 4:
            return name == "name" ? NAME : -1;
        case 5:
            if (name == "width") return WIDTH;
            if (name == "flipX") return FLIP_X;
            if (name == "flipY") return FLIP_Y;
            return -1;
        case 6:
            if (name == "height") return HEIGHT;
            if (name == "frameX") return FRAME_X;
            if (name == "frameY") return FRAME_Y;
            return -1;
        case 7:
            return name == "rotated" ? ROTATED : -1;
        case 10:
            return name == "frameWidth" ? FRAME_WIDTH : -1;
        case 11:
            return name == "frameHeight" ? FRAME_HEIGHT : -1;
        default:
            return -1;
    }
}

}  // namespace zazovu::graphics::frames
