/*
 * Turns JSON text into loose values and loose values back into text. Reading is one pass of the
 * rapidjson reader feeding one of two handlers: a builder that makes the values, or a checker that
 * only watches nesting and repeated names. Both go through readInto, which turns a refusal into a
 * thrown JsonParseError with its position, line, column and reason. Writing walks the value
 * recursively into one string, offers each value to the optional replacer before writing it, and
 * keeps the chain of open containers to refuse cycles and excessive nesting.
 */
#include "runtime/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/JsonEvents.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "runtime/Utf8.h"

namespace rt {

namespace {

// ---- reading ------------------------------------------------------------------------------

// A JSON number token as a loose value.
Dynamic numberValue(const char* text, size_t length) {
    JsonNumber n = readJsonNumber(std::string_view(text, length));
    // The double constructor has its own rule: a whole number from -1 to 255 becomes an integer
    // there too.
    return n.isInt ? Dynamic(static_cast<int>(n.whole)) : Dynamic(n.value);
}

// Builds loose values from the reader's events. Values and member names wait on two stacks
// until their array or object closes, so that each container is made once at its final size.
class TreeBuilder {
public:
    // Set before open() returns false, since the reader reports that stop as an error like any
    // other and readInto must tell the two apart.
    bool depthExceeded = false;

    // After a successful read the stack holds just the root. It is moved out, so this is to be
    // called once.
    Dynamic takeRoot() { return values_.empty() ? Dynamic() : std::move(values_.back()); }

    bool Null() { return add(Dynamic()); }
    bool Bool(bool b) { return add(Dynamic(b)); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) { return add(numberValue(text, length)); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return add(Dynamic(std::string(text, length))); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // The member's value lands on values_ later, so an object's nth name and nth value stay
        // level with each other.
        keys_.emplace_back(text, length);
        return true;
    }
    bool StartObject() { return open(); }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType) {
        // With values_ as [x, 1, 2] and start 1, the array takes 1 and 2, the stack shrinks to
        // [x], and the array is pushed to give [x, array]: one value for the enclosing container.
        size_t start = frames_.back().values;
        frames_.pop_back();
        auto array = std::make_shared<Array>(std::make_move_iterator(values_.begin() + static_cast<ptrdiff_t>(start)),
                                             std::make_move_iterator(values_.end()));
        values_.resize(start);
        return add(Dynamic(std::move(array)));
    }
    bool EndObject(rapidjson::SizeType) {
        // A copy, because pop_back destroys the frame that a reference would point to.
        Frame f = frames_.back();
        frames_.pop_back();
        Ref<Record> record = buildRecord(f);
        values_.resize(f.values);
        keys_.resize(f.keys);
        return add(Dynamic(std::move(record)));
    }

    // Never called with the numbers-as-text option; present for the handler concept.
    bool Int(int i) { return add(Dynamic(i)); }
    bool Uint(unsigned u) { return add(Dynamic(static_cast<double>(u))); }
    bool Int64(int64_t i) { return add(Dynamic(static_cast<double>(i))); }
    bool Uint64(uint64_t u) { return add(Dynamic(static_cast<double>(u))); }
    bool Double(double d) { return add(Dynamic(d)); }

private:
    struct Frame {
        // Indexes rather than pointers, as both stacks may reallocate while the container is open.
        size_t values, keys;  // where the container's entries start on the stacks
    };
    std::vector<Frame> frames_;
    std::vector<Dynamic> values_;
    std::vector<std::string> keys_;

    bool open() {
        // frames_ holds one entry for each open container, so maxDepth levels are accepted and the
        // next one is refused; returning false stops the reader.
        if (frames_.size() >= static_cast<size_t>(Json::maxDepth)) {
            depthExceeded = true;
            return false;
        }
        frames_.push_back({values_.size(), keys_.size()});
        return true;
    }

    bool add(Dynamic value) {
        values_.push_back(std::move(value));
        return true;
    }

    // A repeated member name keeps its first place and takes the last value.
    Ref<Record> buildRecord(const Frame& f) {
        auto record = std::make_shared<Record>();
        // Also the number of values: each nested container has already shrunk to one value and
        // taken its own names off keys_.
        const size_t n = keys_.size() - f.keys;
        std::string* keys = keys_.data() + f.keys;
        Dynamic* values = values_.data() + f.values;
        record->reserve(n);
        bool repeated = false;
        // For a small object, comparing names in pairs (at most 120 comparisons for 16 names)
        // avoids building a hash table. If a repeat is found, control falls through to the indexed
        // path below.
        if (n <= 16) {
            for (size_t i = 1; i < n && !repeated; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (keys[i] == keys[j]) {
                        repeated = true;
                        break;
                    }
            if (!repeated) {
                for (size_t i = 0; i < n; ++i) record->appendNew(std::move(keys[i]), std::move(values[i]));
                return record;
            }
        }
        // The keys are views into keys_, so no name may be moved out while the index is still
        // being read.
        std::unordered_map<std::string_view, size_t> index;  // name -> its place in the record
        index.reserve(n);
        std::vector<size_t> source;  // place -> the member whose value it takes
        for (size_t i = 0; i < n; ++i) {
            // For members a, b, a: source grows to [0, 1], then the second a finds place 0 and
            // makes it [2, 1]. The record becomes a with the third value, then b with the second.
            auto [it, fresh] = index.emplace(keys[i], source.size());
            if (fresh)
                source.push_back(i);
            else
                source[it->second] = i;
        }
        // As many places as members means no name was repeated, so everything can be moved across
        // in order.
        if (source.size() == n) {
            for (size_t i = 0; i < n; ++i) record->appendNew(std::move(keys[i]), std::move(values[i]));
            return record;
        }
        std::vector<std::string> names(source.size());
        // The index is walked in no particular order; the stored place puts each name back where
        // it first appeared.
        for (auto& [name, place] : index) names[place] = std::string(name);
        for (size_t place = 0; place < source.size(); ++place) record->appendNew(std::move(names[place]), std::move(values[source[place]]));
        return record;
    }
};

// `where` is the start of what is wrong, for the line and column; `offset` the byte the reader
// stopped at, which the message names.
[[noreturn]] void failParse(std::string_view text, size_t offset, const std::string& reason, bool depth, size_t where) {
    // Clamped so that offset is within the text and where is not past offset; substr would throw
    // on a start beyond the end, and the slices below rely on these bounds.
    if (offset > text.size()) offset = text.size();
    if (where > offset) where = offset;
    size_t position = utf8::length(text.substr(0, offset));
    std::string_view before = text.substr(0, where);
    size_t lineStart = before.rfind('\n');
    size_t line = 1;
    for (char c : before)
        if (c == '\n') ++line;
    // For a brace, a line break and two spaces before the fault, line is 2 and column is 3: the
    // two spaces after the break, plus one because columns count from 1.
    size_t column = utf8::length(lineStart == std::string_view::npos ? before : before.substr(lineStart + 1)) + 1;
    std::string message;
    if (depth) {
        message = "JSON nesting deeper than " + std::to_string(Json::maxDepth) + " levels at position " + std::to_string(position);
    } else {
        size_t at = offset;
        // At the end of the text there is no character to decode, so the message gives code 0.
        char32_t code = offset < text.size() ? utf8::decode(text, at) : 0;
        message = "Invalid char " + std::to_string(static_cast<uint32_t>(code)) + " at position " + std::to_string(position);
    }
    throw JsonParseError(message, position, line, column, reason);
}

// ---- writing ------------------------------------------------------------------------------

void appendQuoted(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the bytes not yet copied
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The unsigned cast matters here: bytes of multi-byte UTF-8 characters are 0x80 or more
        // and pass through unchanged, where a signed char would make them negative and so look
        // like control codes.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Copies the plain bytes since the last escape in one go, then starts the next run after
        // this byte.
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
        }
    }
    // The bytes after the last escape, or the whole text when nothing needed one.
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

// The date in the machine's local time zone, to the second; empty when it cannot be expressed,
// which the caller writes as null.
std::string localDateText(Float milliseconds) {
    // Tested before the cast below, since converting NaN or a value out of range to an integer
    // type is undefined.
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > 8.64e18) return {};  // no such date
    // Floor rather than truncation, for times before the epoch: -500 ms belongs to second -1,
    // while truncation would give second 0.
    std::time_t seconds = static_cast<std::time_t>(std::floor(milliseconds / 1000.0));
    std::tm parts{};
    if (!localtime_r(&seconds, &parts)) return {};
    char buffer[64];
    size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return std::string(buffer, n);
}

// An instance's data fields as JSON writes them: the base class's fields first, each class's in
// declaration order, leaving out properties with no storage of their own. Names that a class
// lists by hand beyond its member table follow.
std::vector<std::string> dataFieldNames(Object& object) {
    std::vector<std::string> listed;
    object.listFieldNames(listed);
    std::vector<const ClassInfo*> chain;
    // Inserting at the front turns the walk from class to parent into base-first order.
    for (const ClassInfo* c = &object.classInfo(); c; c = c->parent()) chain.insert(chain.begin(), c);
    // Runs parallel to listed and marks the names already dealt with.
    std::vector<bool> placed(listed.size(), false);
    std::vector<std::string> names;
    for (const ClassInfo* c : chain)
        for (const FieldInfo& f : c->ownFields())
            for (size_t i = 0; i < listed.size(); ++i)
                if (!placed[i] && listed[i] == f.name) {
                    // Marked even when the field is then left out for lack of f.read; otherwise
                    // the last loop would add it back.
                    placed[i] = true;
                    if (f.read) names.push_back(listed[i]);
                    break;
                }
    for (size_t i = 0; i < listed.size(); ++i)
        if (!placed[i]) names.push_back(listed[i]);
    return names;
}

// Writes one value as JSON text into out. It keeps a reference to the replacer and a view of the
// indent text, so both must outlive it.
class TextWriter {
public:
    TextWriter(const Json::Replacer& replacer, std::string_view space) : replacer_(replacer), space_(space) {}
    std::string out;

    // The root has no name of its own, so the replacer sees it under an empty key.
    void writeTop(const Dynamic& value) { writeValue(prepare("", value), 0); }

private:
    const Json::Replacer& replacer_;
    std::string_view space_;
    std::vector<const void*> path_;  // containers being written, to refuse cycles

    Dynamic prepare(const std::string& key, const Dynamic& value) { return replacer_ ? replacer_(key, value) : value; }

    void newline(int depth) {
        // With no indent text the output stays on one line.
        if (space_.empty()) return;
        out += '\n';
        for (int i = 0; i < depth; ++i) out += space_;
    }

    void enter(const void* identity) {
        // path_ holds only the containers open at this moment, so its size is the nesting depth. A
        // container met twice side by side is written twice; only one found inside itself is
        // refused.
        if (path_.size() >= static_cast<size_t>(Json::maxDepth))
            fail("Cannot stringify a value nested deeper than " + std::to_string(Json::maxDepth) + " levels");
        for (auto p : path_)
            if (p == identity) fail("Cannot stringify a cyclic structure");
        path_.push_back(identity);
    }

    // Writes members given as (name, value) pairs; function values are left out, as they are not data.
    template <class Each>
    void writeObject(const void* identity, int depth, Each&& each) {
        enter(identity);
        out += '{';
        bool any = false;
        each([&](const std::string& name, const Dynamic& raw) {
            Dynamic replaced;
            // replaced keeps the replacer's result alive while value refers to it; without a
            // replacer, value refers to the member itself and nothing is copied.
            const Dynamic& value = replacer_ ? (replaced = replacer_(name, raw)) : raw;
            // Tested after the replacer has run, so a replacer can drop a member by returning a
            // function.
            if (value.isFunction()) return;
            // The comma goes before a member, not after, because a later member may turn out to be
            // left out.
            if (any) out += ',';
            any = true;
            newline(depth + 1);
            appendQuoted(out, name);
            out += space_.empty() ? ":" : ": ";
            writeValue(value, depth + 1);
        });
        // An object with nothing written stays {} with no line break inside.
        if (any) newline(depth);
        out += '}';
        path_.pop_back();
    }

    template <class Items>
    void writeArray(const void* identity, const Items& items, int depth) {
        enter(identity);
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out += ',';
            newline(depth + 1);
            Dynamic replaced;
            const Dynamic& value = replacer_ ? (replaced = replacer_(std::to_string(i), items[i])) : items[i];
            // An item cannot be left out as a member can: null holds its place, so that the items
            // after it keep their indexes.
            if (value.isFunction())
                out += "null";
            else
                writeValue(value, depth + 1);
        }
        if (!items.empty()) newline(depth);
        out += ']';
        path_.pop_back();
    }

    // Expects a value that has already been through the replacer; containers pass their own
    // members through it before coming back here.
    void writeValue(const Dynamic& value, int depth) {
        using K = Dynamic::Kind;
        switch (value.kind()) {
            case K::Bool:
                out += value.asBool() ? "true" : "false";
                return;
            case K::Int:
                out += num::format(value.asInt());
                return;
            case K::Float:
                out += Json::formatNumber(value.asFloat());
                return;
            case K::String:
                appendQuoted(out, value.str());
                return;
            case K::Array: {
                auto a = value.arr();
                writeArray(a.get(), *a, depth);
                return;
            }
            case K::Record: {
                auto r = value.rec();
                // Each kind of container hands over its pairs through emit, so that commas,
                // indenting and the replacer are handled in writeObject alone.
                writeObject(r.get(), depth, [&](auto&& emit) {
                    for (auto& [name, v] : r->fields()) emit(name, v);
                });
                return;
            }
            case K::StringMap: {
                auto m = value.stringMap();
                writeObject(m.get(), depth, [&](auto&& emit) {
                    for (auto& [name, v] : m->entries()) emit(name, v);
                });
                return;
            }
            case K::IntMap: {
                auto m = value.intMap();
                writeObject(m.get(), depth, [&](auto&& emit) {
                    // JSON member names are strings, so the integer key 7 is written as "7".
                    for (auto& [key, v] : m->entries()) emit(num::format(key), v);
                });
                return;
            }
            case K::ObjectMap: {
                auto m = value.objectMap();
                // Written as an empty object whatever it holds; its keys are values, not names.
                writeObject(m.get(), depth, [](auto&&) {});
                return;
            }
            case K::Bytes: {
                auto b = value.bytes();
                // Bytes are written as an array of numbers from 0 to 255, each also offered to the
                // replacer.
                std::vector<Dynamic> numbers;
                for (auto byte : *b) numbers.emplace_back(static_cast<int>(byte));
                writeArray(b.get(), numbers, depth);
                return;
            }
            case K::Date: {
                std::string text = localDateText(value.date()->time);
                if (text.empty())
                    out += "null";
                else
                    appendQuoted(out, text);
                return;
            }
            case K::Enum:
                // Only the constructor's index is written, not its name or arguments.
                out += num::format(value.enumValue()->index);
                return;
            case K::Object: {
                Ref<Object> object = value.object();
                std::vector<std::string> names = dataFieldNames(*object);
                // Names are gathered beforehand, but each field is read only when its turn comes.
                writeObject(object.get(), depth, [&](auto&& emit) {
                    for (auto& name : names) emit(name, object->getFieldByName(name, false));
                });
                return;
            }
            default:
                out += "null";
                return;  // null, functions, class and enumeration types
        }
    }
};

}  // namespace

namespace {

// Letters, digits and the signs found in numbers, so that -1.5e+3 counts as one word. The cast is
// needed because isalnum is undefined for negative values.
bool isWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '+' || c == '.'; }

// What is wrong with a text the reader refused at `offset`, in words a person who wrote the file
// can act on (the place is said apart, as line and column); `where` is moved back to the start
// of a misspelt word, where the reader stops part way into it.
std::string problemAt(std::string_view text, size_t offset, rapidjson::ParseErrorCode code, size_t& where) {
    using namespace rapidjson;
    where = offset;
    // These two come before the end-of-text test, which would otherwise take over an empty text or
    // an unclosed string that runs to the end.
    if (code == kParseErrorDocumentEmpty) return "the text is empty";
    if (code == kParseErrorStringMissQuotationMark) return "a string that is not closed";
    if (offset >= text.size()) return "the text ends before its value does";
    switch (code) {
        case kParseErrorDocumentRootNotSingular:
            return "more text after the end of the value";
        case kParseErrorValueInvalid: {
            // In [ture] the reader stops at offset 2, on the u. The search widens to offsets 1 to
            // 5, so the message shows the whole word and where becomes 1.
            size_t start = offset, end = offset;
            while (start > 0 && isWordByte(text[start - 1])) --start;
            while (end < text.size() && isWordByte(text[end])) ++end;
            if (end > start && end - start <= 40) {
                where = start;
                return "unexpected \"" + std::string(text.substr(start, end - start)) + "\" where a value should be";
            }
            // No word here, or one too long to quote: only the character at offset is shown.
            // decode moves at past it, so at - offset is its length in bytes.
            size_t at = offset;
            char32_t c = utf8::decode(text, at);
            // Control characters are given by their code, as they would not show in a message.
            std::string shown = c >= 0x20 && c != 0x7F ? "\"" + std::string(text.substr(offset, at - offset)) + "\""
                                                       : "code " + std::to_string(static_cast<uint32_t>(c));
            return "unexpected " + shown + " where a value should be";
        }
        case kParseErrorObjectMissName:
            return "a member name is missing";
        case kParseErrorObjectMissColon:
            return "a \":\" is missing after a member name";
        case kParseErrorObjectMissCommaOrCurlyBracket:
            return "a \",\" or \"}\" is missing";
        case kParseErrorArrayMissCommaOrSquareBracket:
            return "a \",\" or \"]\" is missing";
        case kParseErrorStringUnicodeEscapeInvalidHex:
            return "a \"\\u\" escape without four hex digits";
        case kParseErrorStringUnicodeSurrogateInvalid:
            return "a \"\\u\" escape with half a surrogate pair";
        case kParseErrorStringEscapeInvalid:
            return "an unknown escape in a string";
        case kParseErrorStringInvalidEncoding:
            return "bytes that are not UTF-8";
        case kParseErrorNumberTooBig:
            return "number out of range";
        case kParseErrorNumberMissFraction:
            return "a number without digits after its point";
        case kParseErrorNumberMissExponent:
            return "a number without digits in its exponent";
        default:
            return GetParseError_En(code);
    }
}

// Reads the text into the builder, failing as parse is specified to.
template <class Builder>
void readInto(std::string_view text, Builder& builder) {
    // Takes a pointer and a length, so the text need not end in a NUL.
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    // The iterative parser keeps nesting off the call stack. Numbers arrive as text at RawNumber,
    // which leaves their conversion to the handler.
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
    if (result.IsError()) {
        // Asked first: a stop made by the handler is no syntax error, and problemAt has no wording
        // of its own for it.
        if (builder.depthExceeded) failParse(text, result.Offset(), "nesting too deep", true, result.Offset());
        size_t where;
        std::string problem = problemAt(text, result.Offset(), result.Code(), where);
        failParse(text, result.Offset(), problem, false, where);
    }
    // The reader takes a NUL byte for the end of the text; anything after one is not JSON.
    if (stream.Tell() < text.size()) failParse(text, stream.Tell(), "more text after the end of the value", false, stream.Tell());
}

// Only the nesting that parse limits, and whether an object repeats a member name (by a hash
// of each name, so a repeat may also be two names of one hash: the answer errs towards "yes").
struct TextChecker : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TextChecker> {
    // Each new name is compared with all earlier ones in its object, so this caps the work: the
    // 65th member is reported as a repeat without comparing.
    static constexpr size_t MANY_MEMBERS = 64;
    int depth = 0;
    bool depthExceeded = false;
    bool namesRepeat = false;
    std::vector<uint64_t> names;       // the names of the open objects' members so far
    std::vector<size_t> objectStarts;  // where each open object's names start in `names`

    bool open() {
        // The same limit as TreeBuilder::open, so both handlers refuse nesting at the same level.
        if (depth >= Json::maxDepth) {
            depthExceeded = true;
            return false;
        }
        ++depth;
        return true;
    }
    bool StartObject() {
        objectStarts.push_back(names.size());
        return open();
    }
    bool StartArray() { return open(); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // One repeat settles the answer for the whole text, so no more names are hashed.
        if (namesRepeat) return true;
        uint64_t hash = 14695981039346656037ull;
        for (rapidjson::SizeType i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
        // Only the innermost open object's names are compared: an a inside the value of an outer a
        // is no repeat.
        size_t start = objectStarts.back();
        if (names.size() - start >= MANY_MEMBERS) namesRepeat = true;
        for (size_t i = start; i < names.size() && !namesRepeat; ++i) namesRepeat = names[i] == hash;
        names.push_back(hash);
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        // Drops the closed object's names, which leaves the enclosing object's names last again.
        names.resize(objectStarts.back());
        objectStarts.pop_back();
        // The comma operator lowers the depth and then yields true, so the reader goes on.
        return --depth, true;
    }
    bool EndArray(rapidjson::SizeType) { return --depth, true; }
};

}  // namespace

Dynamic Json::parse(std::string_view text) {
    TreeBuilder builder;
    readInto(text, builder);
    return builder.takeRoot();
}

// Checks the text without building any values. The flag may be null, and is left untouched when
// the text is refused, as readInto throws first.
void Json::validate(std::string_view text, bool* namesRepeat) {
    TextChecker checker;
    readInto(text, checker);
    if (namesRepeat) *namesRepeat = checker.namesRepeat;
}

std::string Json::stringify(const Dynamic& value, const Replacer& replacer, std::string_view space) {
    TextWriter writer(replacer, space);
    writer.writeTop(value);
    // A member is not moved out implicitly on return, so the move avoids copying the whole text.
    return std::move(writer.out);
}

Json::Replacer Json::replacerFrom(const Dynamic& function) {
    // An empty replacer tests as false, which makes the writer skip the calls.
    if (function.isNull()) return {};
    // The function is captured by value and so stays alive as long as the replacer. A value that
    // is not a function fails at the first call, not here.
    return [function](const std::string& key, const Dynamic& value) { return function({Dynamic(key), value}); };
}

std::string Json::formatNumber(Float value) {
    // JSON has no form for infinities or NaN.
    if (!std::isfinite(value)) return "null";
    // Negative zero also equals 0, so it loses its sign here.
    if (value == 0) return "0";
    char buffer[40];
    // Takes the fewest digits, from 15 up, that read back as the same double: 0.1 passes at 15,
    // while 0.1 + 0.2 gives 0.3 at 15 and 16, which reads back differently, and needs 17 for
    // 0.30000000000000004.
    for (int precision = 15; precision <= 17; ++precision) {
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
        double back = 0;
        std::from_chars(buffer, written.ptr, back);
        if (back == value || precision == 17) return std::string(buffer, written.ptr);
    }
    return "null";  // not reached
}

}  // namespace rt
