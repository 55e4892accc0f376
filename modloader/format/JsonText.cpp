/*
 * Finds values by stepping over characters, without building a tree. A Value is only an offset:
 * root gives the first, member and element lead from a container to a value inside it, and end
 * tells where a value stops. An offset belongs to the exact text it was found in, so after an edit
 * before it the value must be found again. Strings are jumped as a whole, which keeps brackets,
 * commas and spaces inside them from counting.
 */
#include "modloader/format/JsonText.h"

#include <array>
#include <cstring>

#include "runtime/Json.h"

namespace modlayer::format {

namespace {

// What the scans stop at: inside containers the brackets and quotes, between tokens white space.
enum : unsigned char { PLAIN, QUOTE, OPEN, CLOSE, SPACE };
// Built at compile time; bytes not named here stay zero, which is PLAIN.
constexpr std::array<unsigned char, 256> CLASSES = [] {
    std::array<unsigned char, 256> classes{};
    classes['"'] = QUOTE;
    classes['{'] = classes['['] = OPEN;
    classes['}'] = classes[']'] = CLOSE;
    classes[' '] = classes['\t'] = classes['\n'] = classes['\r'] = SPACE;
    return classes;
}();

// The cast keeps bytes above 127, as in UTF-8 text, from becoming a negative index where char is
// signed.
unsigned char classOf(char c) { return CLASSES[static_cast<unsigned char>(c)]; }

}  // namespace

size_t JsonText::skipSpace(std::string_view text, size_t at) {
    while (at < text.size() && classOf(text[at]) == SPACE) ++at;
    return at;
}

size_t JsonText::skipString(std::string_view text, size_t at) {
    // The closing quote is the first one not escaped by an odd run of backslashes.
    for (++at;;) {
        const void* found = std::memchr(text.data() + at, '"', text.size() - at);
        if (!found) return text.size();
        size_t quote = static_cast<size_t>(static_cast<const char*>(found) - text.data());
        // In "a\\" two backslashes stand before the second quote, so it closes the string. In
        // "a\"b" one stands before it, so the search goes on behind that quote.
        size_t slashes = 0;
        while (quote - slashes > at && text[quote - slashes - 1] == '\\') ++slashes;
        if (slashes % 2 == 0) return quote + 1;
        at = quote + 1;
    }
}

size_t JsonText::end(std::string_view text, Value value) {
    size_t at = value.begin;
    char first = text[at];
    if (first == '"') return skipString(text, at);
    // A number, true, false or null has no closing mark of its own: it ends at a comma, a closing
    // bracket, white space or the end of the text.
    if (first != '{' && first != '[') {
        while (at < text.size() && text[at] != ',' && classOf(text[at]) != CLOSE && classOf(text[at]) != SPACE) ++at;
        return at;
    }
    // Both kinds of bracket share one depth, which is enough because the text is known to be
    // valid. For [1,{"a":"}"}] the depth reaches 2, the quoted brace is jumped and the result is
    // 13, the full length.
    int depth = 0;
    while (at < text.size()) {
        switch (classOf(text[at])) {
            case QUOTE:
                at = skipString(text, at);
                // skipString already stands past the closing quote, so the step after the switch
                // must not run.
                continue;
            case OPEN:
                ++depth;
                break;
            case CLOSE:
                if (--depth == 0) return at + 1;
                break;
            default:
                break;
        }
        ++at;
    }
    return at;
}

JsonText::Value JsonText::root(std::string_view text) { return {skipSpace(text, 0)}; }

size_t JsonText::next(std::string_view text, size_t at) {
    at = skipSpace(text, at);
    return at < text.size() && text[at] == ',' ? skipSpace(text, at + 1) : at;
}

std::optional<JsonText::Value> JsonText::member(std::string_view text, Value object, std::string_view name, bool namesRepeat) {
    std::optional<Value> found;
    for (size_t at = skipSpace(text, object.begin + 1); at < text.size() && text[at] == '"';) {
        size_t keyEnd = skipString(text, at);
        std::string_view raw = text.substr(at + 1, keyEnd - at - 2);
        // A name written with escapes is compared by what it reads as.
        bool same = raw.find('\\') == std::string_view::npos ? raw == name : rt::Json::parse(text.substr(at, keyEnd - at)).str() == name;
        // The inner skip reaches the colon, + 1 passes it, and the outer skip reaches the value.
        Value value{skipSpace(text, skipSpace(text, keyEnd) + 1)};
        if (same) {
            // For {"a":1,"a":2} the search ends with the 2 when names may repeat, and with the 1
            // when they are said not to.
            found = value;
            if (!namesRepeat) return found;
        }
        at = next(text, end(text, value));
    }
    return found;
}

std::optional<JsonText::Value> JsonText::element(std::string_view text, Value array, size_t index) {
    size_t at = skipSpace(text, array.begin + 1);
    for (size_t i = 0; at < text.size() && text[at] != ']'; ++i) {
        if (i == index) return Value{at};
        at = next(text, end(text, Value{at}));
    }
    return std::nullopt;
}

size_t JsonText::length(std::string_view text, Value array) {
    size_t count = 0;
    for (size_t at = skipSpace(text, array.begin + 1); at < text.size() && text[at] != ']'; ++count) at = next(text, end(text, Value{at}));
    return count;
}

bool JsonText::empty(std::string_view text, Value container) {
    size_t at = skipSpace(text, container.begin + 1);
    return at >= text.size() || classOf(text[at]) == CLOSE;
}

std::string JsonText::compact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t run = 0;  // where the characters not yet copied start
    for (size_t at = 0; at < text.size();) {
        unsigned char kind = classOf(text[at]);
        if (kind == QUOTE) {
            at = skipString(text, at);
        } else if (kind == SPACE) {
            // Text is copied in runs between white space: {"a": 1} is added as {"a": and then 1}.
            out.append(text.substr(run, at - run));
            at = skipSpace(text, at);
            run = at;
        } else {
            ++at;
        }
    }
    out.append(text.substr(run));
    return out;
}

}  // namespace modlayer::format
