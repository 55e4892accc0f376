#pragma once
// The values of a JSON text found where they stand in it, without reading the whole text
// into values: a member's value, an array's elements, and the text again without the white
// space between tokens. Every operation takes a text that is known to be one JSON value.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace modlayer::format {

class JsonText {
public:
    // Where one value begins in the text.
    struct Value {
        size_t begin = 0;
        bool isObject(std::string_view text) const { return text[begin] == '{'; }
        bool isArray(std::string_view text) const { return text[begin] == '['; }
        bool isNull(std::string_view text) const { return text[begin] == 'n'; }
    };

    static Value root(std::string_view text);
    // Where the value ends (one past its last character).
    static size_t end(std::string_view text, Value value);
    // The value of the object's member of that name: its last one, which is the one a reader
    // keeps when a name repeats, or the first when the text is known to repeat no name (then
    // the rest of the object need not be read). None when the object has no such member.
    static std::optional<Value> member(std::string_view text, Value object, std::string_view name, bool namesRepeat = true);
    static std::optional<Value> element(std::string_view text, Value array, size_t index);
    static size_t length(std::string_view text, Value array);
    // True for an object or array without members.
    static bool empty(std::string_view text, Value container);
    // The text with no white space outside strings.
    static std::string compact(std::string_view text);

private:
    static size_t skipSpace(std::string_view text, size_t at);
    static size_t skipString(std::string_view text, size_t at);
    // After the member or element that ends at `at`: the next one's start, or the closing bracket.
    static size_t next(std::string_view text, size_t at);
};

}  // namespace modlayer::format
