/*
 * Appends a value tree to buf_ as text: a code letter gives the kind of each value, arrays and
 * maps close with "h", records and objects with "g". serialize calls itself, directly or through
 * the helpers, for whatever a value holds. Repeated strings are replaced by their number in shash_
 * and, with useCache on, repeated containers by their place in cache_. The Unserializer counts
 * both in the same order, so a change to when something is numbered here needs the same change
 * there.
 */
#include "runtime/Serializer.h"

#include <cmath>

#include "runtime/Failure.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace rt {

namespace {

// Letters, digits and eight punctuation marks pass through encodeText as they are. Everything else
// is escaped, "+" and "%" included: the reader turns a bare "+" into a space and takes "%" as the
// start of an escape.
bool isUnreserved(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '-':
        case '.':
        case '_':
            return true;
        default:
            return false;
    }
}

// Keeps a nesting count for the length of one nested write.
class DepthGuard {
public:
    // A constructor that throws gets no destructor call, so the count is taken back here before
    // failing; otherwise a writer that is used again would start one level too deep.
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (++depth_ > Serializer::MAX_DEPTH) {
            --depth_;
            fail("Cannot serialize a value nested deeper than " + std::to_string(Serializer::MAX_DEPTH) + " levels");
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

std::string Serializer::run(const Dynamic& value) {
    Serializer writer;
    writer.serialize(value);
    return writer.toString();
}

// Works byte by byte, so a multi-byte character becomes one escape per byte: the bytes C3 A9 give
// "%C3%A9". The unsigned type keeps c >> 4 within 0 to 15 for such bytes.
std::string Serializer::encodeText(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Three bytes become four letters of six bits each. One or two bytes left over give two or three
// letters, with no padding, so the letter count alone tells the reader how many bytes to expect.
// The bytes 48 69 (hexadecimal) split into 18, 6 and 36 and give "SGk".
std::string Serializer::encodeBytes(const Bytes& bytes) {
    const char* alphabet = BASE64;
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    size_t i = 0, n = bytes.size();
    for (; i + 3 <= n; i += 3) {
        unsigned b1 = bytes[i], b2 = bytes[i + 1], b3 = bytes[i + 2];
        out += alphabet[b1 >> 2];
        out += alphabet[((b1 << 4) | (b2 >> 4)) & 63];
        out += alphabet[((b2 << 2) | (b3 >> 6)) & 63];
        out += alphabet[b3 & 63];
    }
    if (n - i == 2) {
        unsigned b1 = bytes[i], b2 = bytes[i + 1];
        out += alphabet[b1 >> 2];
        out += alphabet[((b1 << 4) | (b2 >> 4)) & 63];
        out += alphabet[(b2 << 2) & 63];
    } else if (n - i == 1) {
        unsigned b1 = bytes[i];
        out += alphabet[b1 >> 2];
        out += alphabet[(b1 << 4) & 63];
    }
    return out;
}

// A string is spelled out once; later uses write its number, counted from 0 in order of first use.
// The length counts encoded bytes, so the reader can cut the text out before decoding it: "a b"
// gives "y5:a%20b", and the second time "R0".
void Serializer::serializeString(const std::string& text) {
    auto it = shash_.find(text);
    if (it != shash_.end()) {
        buf_ += 'R';
        buf_ += std::to_string(it->second);
        return;
    }
    shash_.emplace(text, scount_++);
    std::string encoded = encodeText(text);
    buf_ += 'y';
    buf_ += std::to_string(encoded.size());
    buf_ += ':';
    buf_ += encoded;
}

// With the cache on: writes "r" and the index of an object written before and answers true,
// or remembers the object and answers false.
bool Serializer::serializeReference(const void* identity) {
    for (size_t i = 0; i < cache_.size(); ++i) {
        if (cache_[i] == identity) {
            buf_ += 'r';
            buf_ += std::to_string(i);
            return true;
        }
    }
    cache_.push_back(identity);
    return false;
}

// Names go through serializeString, so a name repeated over many records shrinks to an "R"
// reference. The closing "g" cannot be taken for a name, which starts with "y" or "R".
void Serializer::serializeFields(const Record& record) {
    for (auto& [name, value] : record.fields()) {
        serializeString(name);
        serialize(value);
    }
    buf_ += 'g';
}

void Serializer::serializeObject(Object& object) {
    const std::string& className = object.classInfo().fullName();
    // A class with its own format writes freely between its name and the "g"; its
    // customUnserialize must consume exactly that much, since the reader expects the "g" next.
    if (auto custom = dynamic_cast<CustomSerializable*>(&object)) {
        buf_ += 'C';
        serializeString(className);
        custom->customSerialize(*this);
        buf_ += 'g';
        return;
    }
    buf_ += 'c';
    serializeString(className);
    std::vector<std::string> names;
    object.listFieldNames(names);
    for (auto& name : names) {
        serializeString(name);
        serialize(object.getFieldByName(name, false));
    }
    buf_ += 'g';
}

// By name, the constructor follows as a string; by index, as ":" and a number. The argument count
// comes before the arguments, so no end letter is needed: index 1 with two arguments gives ":1:2"
// and then the two values.
void Serializer::serializeEnum(const EnumValue& value, const void* identity) {
    if (useCache) {
        for (size_t i = 0; i < cache_.size(); ++i) {
            if (cache_[i] == identity) {
                buf_ += 'r';
                buf_ += std::to_string(i);
                return;
            }
        }
    }
    std::string enumName = value.type ? value.type->fullName() : value.enumName;
    buf_ += useEnumIndex ? 'j' : 'w';
    serializeString(enumName);
    if (useEnumIndex) {
        buf_ += ':';
        buf_ += std::to_string(value.index);
    } else {
        serializeString(value.constructor);
    }
    buf_ += ':';
    buf_ += std::to_string(value.args.size());
    for (auto& arg : value.args) serialize(arg);
    // The reader makes the value only after its arguments, so it takes its cache slot then.
    if (useCache) cache_.push_back(identity);
}

void Serializer::serialize(const Dynamic& value) {
    DepthGuard guard(depth_);
    if (buf_.size() > MAX_LENGTH) fail("Cannot serialize a value longer than " + std::to_string(MAX_LENGTH) + " characters");
    using Kind = Dynamic::Kind;
    // These kinds never go through serializeReference: strings have their own table, and an enum
    // value takes its slot only after its arguments.
    switch (value.kind()) {
        case Kind::Null:
            buf_ += 'n';
            return;
        case Kind::Bool:
            buf_ += value.asBool() ? 't' : 'f';
            return;
        case Kind::Int: {
            Int i = value.asInt();
            if (i == 0) {
                buf_ += 'z';
            } else {
                buf_ += 'i';
                buf_ += std::to_string(i);
            }
            return;
        }
        case Kind::Float: {
            Float x = value.asFloat();
            if (std::isnan(x)) {
                buf_ += 'k';
            } else if (std::isinf(x)) {
                buf_ += x > 0 ? 'p' : 'm';
            } else if (num::isLooseInt(x)) {
                // Loose values hold such whole numbers as integers, so they are written as one.
                Int i = static_cast<Int>(x);
                if (i == 0)
                    buf_ += 'z';
                else
                    buf_ += 'i' + std::to_string(i);
            } else {
                buf_ += 'd';
                buf_ += num::format(x);
            }
            return;
        }
        case Kind::String:
            serializeString(value.str());
            return;
        case Kind::Function:
            fail("Cannot serialize function");
        case Kind::Enum:
            serializeEnum(*value.enumValue(), value.identity());
            return;
        case Kind::Class:
            buf_ += 'A';
            serializeString(value.classValue()->fullName());
            return;
        case Kind::EnumType:
            buf_ += 'B';
            serializeString(value.enumType()->fullName());
            return;
        default:
            break;
    }
    // The slot is taken before the contents are written, so a container met again inside itself
    // ends the recursion: an array holding only itself gives "ar0h". Dates and byte blocks take
    // slots too, as they do in the reader.
    if (useCache && serializeReference(value.identity())) return;
    switch (value.kind()) {
        case Kind::Array: {
            buf_ += 'a';
            int nulls = 0;
            // A run of nulls is held back until another item or the end of the array comes: 1,
            // null, null, 2 gives "ai1u2i2h", while a lone null stays "n".
            auto flushNulls = [&] {
                if (nulls == 1)
                    buf_ += 'n';
                else if (nulls > 1)
                    buf_ += 'u' + std::to_string(nulls);
                nulls = 0;
            };
            for (auto& item : *value.arr()) {
                if (item.isNull()) {
                    ++nulls;
                    continue;
                }
                flushNulls();
                serialize(item);
            }
            flushNulls();
            buf_ += 'h';
            return;
        }
        case Kind::Record:
            buf_ += 'o';
            serializeFields(*value.rec());
            return;
        case Kind::StringMap:
            buf_ += 'b';
            for (auto& [key, item] : value.stringMap()->entries()) {
                serializeString(key);
                serialize(item);
            }
            buf_ += 'h';
            return;
        case Kind::IntMap:
            // The ":" before each key tells a further entry from the closing "h": the key 5 with
            // the value true gives "q:5th".
            buf_ += 'q';
            for (auto& [key, item] : value.intMap()->entries()) {
                buf_ += ':';
                buf_ += std::to_string(key);
                serialize(item);
            }
            buf_ += 'h';
            return;
        case Kind::ObjectMap:
            buf_ += 'M';
            for (auto& [key, item] : value.objectMap()->entries()) {
                serialize(key);
                serialize(item);
            }
            buf_ += 'h';
            return;
        case Kind::Date: {
            // Written so that the reader's number rule gives the same time back, even when it
            // is not a number or infinite.
            Float time = value.date()->time;
            buf_ += 'v';
            if (std::isinf(time))
                buf_ += time > 0 ? "1e999" : "-1e999";
            else if (!std::isnan(time))
                buf_ += num::format(time);
            return;
        }
        case Kind::Bytes: {
            std::string encoded = encodeBytes(*value.bytes());
            buf_ += 's';
            buf_ += std::to_string(encoded.size());
            buf_ += ':';
            buf_ += encoded;
            return;
        }
        case Kind::Object:
            serializeObject(*value.object());
            return;
        default:
            fail("Cannot serialize " + value.toString());
    }
}

}  // namespace rt
