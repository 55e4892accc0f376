#pragma once
// JSON text to and from loose values: charts, replays, manifests, mod metadata and atlases.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/Dynamic.h"
#include "runtime/Failure.h"

namespace rt {

// A JSON text that could not be read. The message is the system's own form,
// "Invalid char <code> at position <position>"; line, column and the reason (what is wrong, in words) are kept beside it
// for diagnostics.
class JsonParseError : public TextFailure {
public:
    JsonParseError(const std::string& message, size_t position, size_t line, size_t column, std::string reason)
        : TextFailure(message), position(position), line(line), column(column), reason(std::move(reason)) {}
    size_t position;  // in code points from the start of the text
    size_t line;      // 1-based
    size_t column;    // 1-based, in code points
    std::string reason;
};

// Reads and writes JSON text.
//
// Reading: objects become records with their members in document order (a repeated name keeps
// its first place and takes the last value), arrays become arrays, numbers written without a
// fraction or exponent that fit 32 bits become ints and all others floats (which then follow the
// loose-number rule, so 1.0 is held as the int 1, as every loose value is).
//
// Writing: records in field order, string and int maps as objects, dates as local
// "%Y-%m-%d %H:%M:%S" text, enumeration values as their index, object instances as an object of
// their listed fields, floats in "%.15g" form unless that would not read back as the same number
// (then with up to 17 digits), non-finite numbers and other non-data values as null.
class Json {
public:
    // Called for every value before it is written, with its member name (the index as text for
    // array elements, "" for the whole value); its result is written in the value's place.
    using Replacer = std::function<Dynamic(const std::string& key, const Dynamic& value)>;

    // A replacer calling a function value with (key, value); none for null.
    static Replacer replacerFrom(const Dynamic& function);

    // Deepest nesting of arrays and objects that parse accepts.
    static constexpr int maxDepth = 512;

    // Fails with JsonParseError on text that is not one JSON value.
    static Dynamic parse(std::string_view text);
    // Fails exactly as parse does, building nothing: for callers that go on to work on the text.
    // `namesRepeat`, when given, is set unless no object of the text writes a member name twice
    // (objects of very many members count as repeating, unchecked).
    static void validate(std::string_view text, bool* namesRepeat = nullptr);

    // Compact text when `space` is empty; otherwise each nesting level is indented by `space`,
    // with one member or element per line and a blank after each ':'.
    // A value that contains itself fails with "Cannot stringify a cyclic structure"; one nested
    // deeper than maxDepth (which parse would refuse) fails too.
    static std::string stringify(const Dynamic& value, const Replacer& replacer = {}, std::string_view space = "");
    static std::string stringify(const Dynamic& value, std::string_view space) { return stringify(value, {}, space); }

    // A float's JSON number text: "%.15g" when it reads back exactly, else the shortest of 16 or 17 digits.
    static std::string formatNumber(Float value);
};

}  // namespace rt
