/*
 * Wraps PCRE so scripts can match, split and replace UTF-8 text. A pattern is compiled once by
 * construct; match, matchSub, split and map then check the text, store it in subject_ and run
 * search, which records byte offsets in groups_ and sets hasMatch_. The accessors cut their
 * answers out of subject_ with those offsets, so both must stay in step. Offsets are bytes inside,
 * while matchSub and matchedPos convert to and from character positions.
 */
#include "runtime/Regex.h"

#include <pcre.h>

#include "runtime/Failure.h"
#include "runtime/Reflect.h"
#include "runtime/Utf8.h"

namespace rt {

// Owns both PCRE allocations. extra may stay null even for a good pattern, since pcre_study
// returns null when it has nothing to add, and pcre_exec accepts that.
struct Regex::Compiled {
    pcre* code = nullptr;
    pcre_extra* extra = nullptr;
    int captures = 0;
    ~Compiled() {
        if (extra) pcre_free_study(extra);
        if (code) pcre_free(code);
    }
};

namespace {

// Steps over the lead byte, then over continuation bytes (10xxxxxx): in "é", bytes C3 A9, it goes
// from 0 to 2. The caller must pass an offset inside the text.
size_t nextCodePoint(const std::string& text, size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

void requireUtf8(const std::string& text) {
    if (!utf8::isValid(text)) fail("Regex: the text to search is not valid UTF-8");
}

}  // namespace

// Defined here, where Compiled is complete, as deleting it through a smart pointer needs its
// destructor.
Regex::Regex() = default;
Regex::~Regex() = default;

void Regex::construct(const std::string& pattern, const std::string& options) {
    pattern_ = pattern;
    int flags = PCRE_UTF8;
    for (char c : options) {
        switch (c) {
            case 'i':
                flags |= PCRE_CASELESS;
                break;
            case 'm':
                flags |= PCRE_MULTILINE;
                break;
            case 's':
                flags |= PCRE_DOTALL;
                break;
            case 'x':
                flags |= PCRE_EXTENDED;
                break;
            case 'g':
                global_ = true;
                break;
            // Accepted without effect, as PCRE_UTF8 is set for every pattern.
            case 'u':
                break;
            default:
                fail("Regex: unknown option '" + std::string(1, c) + "' for the pattern \"" + pattern + "\"");
        }
    }
    // pcre_compile reads a C string and would silently stop at the NUL, compiling only part of the
    // pattern.
    if (pattern.find('\0') != std::string::npos) fail("Regex: the pattern \"" + pattern + "\" contains a NUL character");
    auto compiled = std::make_unique<Compiled>();
    const char* error = nullptr;
    int errorOffset = 0;
    compiled->code = pcre_compile(pattern.c_str(), flags, &error, &errorOffset, nullptr);
    if (!compiled->code)
        fail("Regex: cannot compile \"" + pattern + "\": " + (error ? error : "unknown error") + " at offset " +
             std::to_string(errorOffset));
    compiled->extra = pcre_study(compiled->code, 0, &error);
    pcre_fullinfo(compiled->code, compiled->extra, PCRE_INFO_CAPTURECOUNT, &compiled->captures);
    compiled_ = std::move(compiled);
    hasMatch_ = false;
}

// Searching methods call this first, so a missing pattern is reported before subject_ changes.
const Regex::Compiled& Regex::compiled() const {
    if (!compiled_) fail("Regex: no pattern was given");
    return *compiled_;
}

Int Regex::groupCount() const { return compiled().captures; }

// Searches subject_ between two byte offsets. Both must lie on character boundaries and the text
// must already be validated, because PCRE_NO_UTF8_CHECK skips PCRE's own check on each call.
// Passing start as an offset, not cutting the text, lets lookbehind and ^ see what precedes it.
bool Regex::search(size_t start, size_t end) {
    const Compiled& c = compiled();
    // PCRE wants three ints per group, counting the whole match as group 0: two for offsets, one
    // as workspace. Two captures give 9 ints, with the pairs in the first 6. The -1 fill marks
    // groups that took no part.
    groups_.assign(static_cast<size_t>(c.captures + 1) * 3, -1);
    int rc = pcre_exec(c.code, c.extra, subject_.data(), static_cast<int>(end), static_cast<int>(start), PCRE_NO_UTF8_CHECK, groups_.data(),
                       static_cast<int>(groups_.size()));
    if (rc == PCRE_ERROR_NOMATCH) {
        hasMatch_ = false;
        return false;
    }
    if (rc < 0) {
        hasMatch_ = false;
        fail("Regex: matching \"" + pattern_ + "\" failed with PCRE error " + std::to_string(rc));
    }
    hasMatch_ = true;
    return true;
}

bool Regex::match(const std::string& text) {
    compiled();
    requireUtf8(text);
    subject_ = text;
    return search(0, subject_.size());
}

// A negative pos means 0 and a negative len means up to the end. For "héllo", pos 2 and len 2
// become bytes 3 to 5, "ll". subject_ keeps the whole text, so matchedRight also returns what lies
// beyond the searched range.
bool Regex::matchSub(const std::string& text, Int pos, Int len) {
    compiled();
    requireUtf8(text);
    subject_ = text;
    size_t first = pos < 0 ? 0 : static_cast<size_t>(pos);
    size_t start = utf8::byteOffset(subject_, first);
    size_t end = len < 0 ? subject_.size() : utf8::byteOffset(subject_, first + static_cast<size_t>(len));
    return search(start, end);
}

void Regex::requireMatch() const {
    if (!hasMatch_) fail("Regex: no string matched");
}

// Gives nullopt for a group that took no part in the match, unlike one that matched an empty
// string; matched turns both into "".
std::optional<std::string> Regex::matchedGroup(Int group) const {
    requireMatch();
    if (group < 0 || group > compiled().captures) fail("Regex: invalid group " + std::to_string(group));
    int from = groups_[static_cast<size_t>(group) * 2], to = groups_[static_cast<size_t>(group) * 2 + 1];
    if (from < 0) return std::nullopt;
    return subject_.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

std::string Regex::matched(Int group) const { return matchedGroup(group).value_or(std::string()); }

Regex::Position Regex::matchedPos() const {
    requireMatch();
    std::string_view s(subject_);
    size_t from = static_cast<size_t>(groups_[0]), to = static_cast<size_t>(groups_[1]);
    return {static_cast<Int>(utf8::length(s.substr(0, from))), static_cast<Int>(utf8::length(s.substr(from, to - from)))};
}

std::string Regex::matchedLeft() const {
    requireMatch();
    return subject_.substr(0, static_cast<size_t>(groups_[0]));
}

std::string Regex::matchedRight() const {
    requireMatch();
    return subject_.substr(static_cast<size_t>(groups_[1]));
}

// Without 'g' the text is cut at most once. With 'g', an empty pattern splits "abc" into "a", "b",
// "c": the empty match at 0 is skipped, the one at 1 ends "a", and the search at 1 then finds the
// same spot, now a piece start, and moves on.
std::vector<std::string> Regex::split(const std::string& text) {
    compiled();
    requireUtf8(text);
    subject_ = text;
    std::vector<std::string> pieces;
    size_t pieceStart = 0, from = 0;
    while (from <= subject_.size() && search(from, subject_.size())) {
        size_t at = static_cast<size_t>(groups_[0]), end = static_cast<size_t>(groups_[1]);
        if (at == end) {
            // An empty match separates nothing at the start of a piece or at the end of the text.
            if (at == pieceStart || at == subject_.size()) {
                if (at >= subject_.size()) break;
                from = nextCodePoint(subject_, at);
                continue;
            }
        }
        pieces.push_back(subject_.substr(pieceStart, at - pieceStart));
        pieceStart = end;
        from = end;
        if (!global_) break;
    }
    pieces.push_back(subject_.substr(pieceStart));
    // The last search may have succeeded, but its groups are not offered to callers afterwards.
    hasMatch_ = false;
    return pieces;
}

// Copies the text between matches and puts the result of f in place of each match, or just the
// first without 'g'. With an empty pattern, 'g' and f returning "-", "abc" becomes "-a-b-c-".
std::string Regex::map(const std::string& text, const std::function<std::string(Regex&)>& f) {
    compiled();
    requireUtf8(text);
    subject_ = text;
    std::string out;
    size_t copied = 0, from = 0;
    while (from <= subject_.size() && search(from, subject_.size())) {
        size_t at = static_cast<size_t>(groups_[0]), end = static_cast<size_t>(groups_[1]);
        out.append(subject_, copied, at - copied);
        std::string subject = subject_;  // `f` may run other searches on this object
        std::vector<int> groups = groups_;
        out += f(*this);
        subject_ = std::move(subject);
        groups_ = std::move(groups);
        copied = end;
        if (!global_) break;
        if (at == end) {
            // After an empty match the next character is kept and the search moves past it.
            if (end >= subject_.size()) break;
            size_t next = nextCodePoint(subject_, end);
            out.append(subject_, end, next - end);
            copied = from = next;
        } else {
            from = end;
        }
    }
    out.append(subject_, copied, std::string::npos);
    hasMatch_ = false;
    return out;
}

// "$1" to "$9" insert groups and "$$" a dollar sign. One digit is read, so "$12" is group 1
// followed by "2". A number above groupCount stays as written, and an unset group inserts nothing.
std::string Regex::replace(const std::string& text, const std::string& by) {
    return map(text, [&by](Regex& re) {
        std::string out;
        for (size_t i = 0; i < by.size(); ++i) {
            char c = by[i];
            if (c == '$' && i + 1 < by.size()) {
                char n = by[i + 1];
                if (n == '$') {
                    out += '$';
                    ++i;
                    continue;
                }
                if (n >= '1' && n <= '9' && n - '0' <= re.groupCount()) {
                    out += re.matched(n - '0');
                    ++i;
                    continue;
                }
            }
            out += c;
        }
        return out;
    });
}

std::string Regex::escape(std::string_view text) {
    static const std::string_view special = "\\^$.|?*+()[]{}/-";
    std::string out;
    for (char c : text) {
        if (special.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace rt

using rt::Dynamic;
using rt::Int;
using rt::Regex;

RT_REGISTER(rt::Regex, "Regex", rt::Object) {
    RT_METHOD(c, match);
    RT_METHOD(c, matchSub);
    // By name, an unset group answers null instead of "", and a call without arguments asks for
    // group 0, the whole match.
    c.method("matched", [](Regex& re, const std::vector<Dynamic>& args) -> Dynamic {
        auto group = re.matchedGroup(args.empty() ? 0 : args[0].asInt());
        return group ? Dynamic(*group) : Dynamic();
    });
    RT_METHOD(c, matchedLeft);
    RT_METHOD(c, matchedRight);
    RT_METHOD(c, split);
    RT_METHOD(c, replace);
}
