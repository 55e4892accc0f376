/*
 * Reads serialized text back into Dynamic values, moving one cursor, pos, through text_.
 * unserialize puts the depth count and the cleanup after a failure around readValue, which picks a
 * reader by the code letter and comes back to unserialize for nested values. Strings go into
 * scache_, and containers, dates, byte blocks, instances and enum values into cache_, in the order
 * the Serializer numbers them, because "R" and "r" refer by that number. Both lists outlast a
 * call, so a later value can refer to an earlier one. Class and enum names go through resolver_,
 * which decides what may be made.
 */
#include "runtime/Unserializer.h"

#include <array>
#include <cmath>
#include <ctime>
#include <mutex>
#include <set>

#include "runtime/CustomSerializable.h"
#include "runtime/Failure.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "runtime/Serializer.h"
#include "runtime/Utf8.h"

namespace rt {

namespace {

// One list for the whole process, behind one lock. It starts empty, so a SafeResolver finds no
// name until allowClass or allowEnum has put it in.
struct AllowList {
    std::mutex lock;
    std::set<std::string, std::less<>> classes, enums;
};

AllowList& allowList() {
    static AllowList list;
    return list;
}

bool isAllowed(std::set<std::string, std::less<>>& names, const std::string& name) {
    std::lock_guard<std::mutex> hold(allowList().lock);
    return names.count(name) != 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // not a hexadecimal digit: counts as 0
}

int base64Value(unsigned char c) {
    static const auto table = [] {
        std::array<int, 256> t{};
        const char* alphabet = Serializer::BASE64;
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
        return t;
    }();
    return table[c];  // a letter outside the alphabet counts as 0
}

class DepthGuard {
public:
    DepthGuard(int& depth, size_t pos) : depth_(depth) {
        if (++depth_ > Unserializer::MAX_DEPTH) {
            --depth_;
            fail("Invalid nesting: deeper than " + std::to_string(Unserializer::MAX_DEPTH) + " levels at position " + std::to_string(pos));
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

std::string letterText(int c) {
    if (c == 0) return "";
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    return utf8::encode(static_cast<char32_t>(c));  // keep the message valid UTF-8
}

}  // namespace

// An unlisted name is never looked up and gives null, which the readers report as not found, the
// same as for a name that does not exist. isAllowed has released its lock by the time byName runs.
const ClassInfo* Unserializer::SafeResolver::resolveClass(const std::string& name) {
    return isAllowed(allowList().classes, name) ? ClassInfo::byName(name) : nullptr;
}

const EnumInfo* Unserializer::SafeResolver::resolveEnum(const std::string& name) {
    return isAllowed(allowList().enums, name) ? EnumInfo::byName(name) : nullptr;
}

void Unserializer::allowClass(const std::string& fullName) {
    std::lock_guard<std::mutex> hold(allowList().lock);
    allowList().classes.insert(fullName);
}

void Unserializer::allowEnum(const std::string& fullName) {
    std::lock_guard<std::mutex> hold(allowList().lock);
    allowList().enums.insert(fullName);
}

void Unserializer::clearAllowed() {
    std::lock_guard<std::mutex> hold(allowList().lock);
    allowList().classes.clear();
    allowList().enums.clear();
}

Unserializer::Unserializer(std::string text) : text_(std::move(text)), resolver_(std::make_shared<SafeResolver>()) {}

void Unserializer::setResolver(std::shared_ptr<Resolver> resolver) {
    // A null resolver puts the default back, because resolver_ is used without a test wherever a
    // name is read.
    resolver_ = resolver ? std::move(resolver) : std::make_shared<SafeResolver>();
}

Dynamic Unserializer::run(const std::string& text) {
    Unserializer reader(text);
    return reader.unserialize();
}

// Stops at the first character that cannot belong to the number and leaves pos there: "12:ab"
// gives 12 with pos on the ":". A minus counts only in first place, and no digits at all give 0.
Int Unserializer::readDigits() {
    Int k = 0;
    bool negative = false;
    size_t start = pos;
    while (true) {
        int c = get(pos);
        if (c == 0) break;
        if (c == '-') {
            if (pos != start) break;
            negative = true;
            ++pos;
            continue;
        }
        if (c < '0' || c > '9') break;
        k = num::add(num::mul(k, 10), c - '0');
        ++pos;
    }
    return negative ? num::neg(k) : k;
}

// Takes the run of characters a number can be made of and leaves the rest to parseFloat. The next
// value can follow without a separator, because no code letter is "e" or "E": "2.5i1" stops at the
// "i".
Float Unserializer::readFloat() {
    size_t start = pos;
    while (true) {
        int c = get(pos);
        if (c == 0) break;
        if ((c >= '+' && c <= '9') || c == 'e' || c == 'E')
            ++pos;
        else
            break;
    }
    return num::parseFloat(std::string_view(text_).substr(start, pos - start));
}

std::string Unserializer::decodeText(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(encoded[i]);
        // Both digits must lie inside the text; a "%" too near the end is kept as a plain
        // character, so "50%" reads as "50%".
        if (c == '%' && i + 2 < encoded.size()) {
            out += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
            i += 2;
        } else if (c == '+') {
            out += ' ';
        } else if (c >= 0x80) {
            // The writer escapes every byte from 0x80 up, so a raw one is not its output and is
            // replaced.
            out += '?';
        } else {
            out += static_cast<char>(c);
        }
    }
    if (utf8::isValid(out)) return out;
    // Escapes can spell bytes that are not UTF-8; the rest of the program expects valid text.
    std::string valid;
    for (size_t at = 0; at < out.size();) utf8::append(valid, utf8::decode(out, at));
    return valid;
}

// Undoes encodeBytes: four letters give three bytes, and two or three left over give one or two.
// "SGk" stands for 18, 6 and 36 and gives the bytes 48 69 (hexadecimal). The casts to uint8_t drop
// the high bits that belong to the byte before.
Bytes Unserializer::decodeBytes(std::string_view encoded) {
    Bytes out;
    out.reserve(encoded.size() * 3 / 4 + 1);
    size_t i = 0, n = encoded.size();
    auto at = [&](size_t k) { return base64Value(static_cast<unsigned char>(encoded[k])); };
    for (; i + 4 <= n; i += 4) {
        int c1 = at(i), c2 = at(i + 1), c3 = at(i + 2), c4 = at(i + 3);
        out.push_back(static_cast<uint8_t>((c1 << 2) | (c2 >> 4)));
        out.push_back(static_cast<uint8_t>((c2 << 4) | (c3 >> 2)));
        out.push_back(static_cast<uint8_t>((c3 << 6) | c4));
    }
    if (n - i >= 2) {
        int c1 = at(i), c2 = at(i + 1);
        out.push_back(static_cast<uint8_t>((c1 << 2) | (c2 >> 4)));
        if (n - i == 3) {
            int c3 = at(i + 2);
            out.push_back(static_cast<uint8_t>((c2 << 4) | (c3 >> 2)));
        }
    }
    return out;  // a single final letter carries no whole byte and is dropped
}

Dynamic Unserializer::unserialize() {
    try {
        DepthGuard guard(depth_, pos);
        return readValue();
    } catch (...) {
        // A failed read hands nothing out: free what it built, cycles included.
        if (depth_ == 0) {
            for (auto& value : cache_) discard(value);
            cache_.clear();
        }
        throw;
    }
}

// Containers that refer to each other keep one another alive through their shared pointers, so
// each one reached is emptied. The list of pending values replaces recursion, and seen makes a
// cycle end: an array that holds itself is emptied once and skipped the second time.
void Unserializer::discard(const Dynamic& root) {
    std::vector<Dynamic> pending{root};
    std::set<const void*> seen;
    while (!pending.empty()) {
        Dynamic value = std::move(pending.back());
        pending.pop_back();
        const void* id = value.identity();
        if (!id || !seen.insert(id).second) continue;
        if (auto a = value.arr()) {
            // The items are copied out before the clear, so what they hold stays alive until its
            // own turn.
            for (auto& item : *a) pending.push_back(item);
            a->clear();
        } else if (auto r = value.rec()) {
            for (auto& field : r->fields()) pending.push_back(field.second);
            *r = Record();
        } else if (auto m = value.stringMap()) {
            for (auto& entry : m->entries()) pending.push_back(entry.second);
            *m = StringMap();
        } else if (auto m = value.intMap()) {
            for (auto& entry : m->entries()) pending.push_back(entry.second);
            *m = IntMap();
        } else if (auto m = value.objectMap()) {
            // Emptied by assignment: a key such as NaN equals nothing, so removal could not reach it.
            for (auto& entry : m->entries()) {
                pending.push_back(entry.first);
                pending.push_back(entry.second);
            }
            *m = ObjectMap();
        } else if (auto e = value.enumValue()) {
            for (auto& arg : e->args) pending.push_back(arg);
            e->args.clear();
        }
    }
}

// The name is read as an ordinary value, so it may be spelled out or be an "R" reference, and a
// spelled-out one takes its number in scache_ as it did in the writer.
std::string Unserializer::readName(const char* refusal) {
    Dynamic name = unserialize();
    // Only a string names anything; the text form of other values may not even end (cycles).
    if (!name.isString()) fail(refusal);
    return name.str();
}

void Unserializer::readFields(const std::function<void(const std::string&, const Dynamic&)>& store) {
    while (true) {
        if (pos >= length()) fail("Invalid object");
        if (get(pos) == 'g') break;
        Dynamic key = unserialize();
        if (!key.isString()) fail("Invalid object key");
        Dynamic value = unserialize();
        store(key.str(), value);
    }
    ++pos;
}

Dynamic Unserializer::readDate() {
    // Four digits and a "-" mean the text form. In a number a minus stands only in front or after
    // an "e", so the two forms do not mix.
    bool textForm = length() - pos >= 5;
    for (size_t k = 0; textForm && k < 4; ++k) textForm = get(pos + k) >= '0' && get(pos + k) <= '9';
    textForm = textForm && get(pos + 4) == '-';
    auto date = std::make_shared<Date>();
    if (!textForm) {
        date->time = readFloat();
        cache_.push_back(Dynamic(date));
        return Dynamic(date);
    }
    if (length() - pos < 19) fail("Invalid date format : " + text_.substr(pos));
    std::string text = text_.substr(pos, 19);
    pos += 19;
    // "YYYY-MM-DD HH:MM:SS", local time.
    static const char* shape = "dddd-dd-dd dd:dd:dd";
    for (size_t k = 0; k < 19; ++k) {
        bool ok = shape[k] == 'd' ? (text[k] >= '0' && text[k] <= '9') : text[k] == shape[k];
        if (!ok) fail("Invalid date format : " + text);
    }
    auto number = [&](size_t from, size_t count) { return std::stoi(text.substr(from, count)); };
    std::tm parts{};
    // tm counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5.
    parts.tm_year = number(0, 4) - 1900;
    parts.tm_mon = number(5, 2) - 1;
    parts.tm_mday = number(8, 2);
    parts.tm_hour = number(11, 2);
    parts.tm_min = number(14, 2);
    parts.tm_sec = number(17, 2);
    // -1 lets mktime find out whether daylight saving time applied at that date.
    parts.tm_isdst = -1;
    date->time = static_cast<Float>(std::mktime(&parts)) * 1000.0;
    cache_.push_back(Dynamic(date));
    return Dynamic(date);
}

Dynamic Unserializer::readEnum(bool byIndex) {
    std::string name = readName("Invalid enum name");
    const EnumInfo* type = resolver_->resolveEnum(name);
    if (!type) fail("Enum not found " + name);
    std::string constructor;
    int index = 0;
    if (byIndex) {
        ++pos;  // the ":" before the index, not looked at
        Int i = readDigits();
        if (i < 0 || static_cast<size_t>(i) >= type->constructors().size()) fail("Unknown enum index " + name + "@" + std::to_string(i));
        index = i;
    } else {
        constructor = readName("Invalid enum format");
    }
    if (get(pos++) != ':') fail("Invalid enum format");
    Int count = readDigits();
    std::vector<Dynamic> args;
    for (Int k = 0; k < count; ++k) args.push_back(unserialize());
    Dynamic value = byIndex ? type->createByIndex(index, args) : type->createByName(constructor, args);
    // Stored after the arguments, since the writer numbers an enum value after what it holds;
    // storing it earlier would shift the numbers that "r" refers to.
    cache_.push_back(value);
    return value;
}

Dynamic Unserializer::readInstance(bool custom) {
    std::string name = readName("Invalid class name");
    const ClassInfo* type = resolver_->resolveClass(name);
    if (!type) fail("Class not found " + name);
    Ref<Object> instance = type->create();
    if (!instance) fail("Class " + name + " cannot be created");
    // Stored before its fields are read, so a field can refer back to the instance: an object that
    // points to itself, written first, has "r0" there.
    cache_.push_back(Dynamic(instance));
    if (!custom) {
        readFields([&](const std::string& key, const Dynamic& value) { instance->setFieldByName(key, value, false); });
        return Dynamic(instance);
    }
    auto reader = dynamic_cast<CustomSerializable*>(instance.get());
    if (!reader) fail("Invalid custom data");
    reader->customUnserialize(*this);
    // customUnserialize must leave pos right after its own data, on the "g".
    if (get(pos++) != 'g') fail("Invalid custom data");
    return Dynamic(instance);
}

Dynamic Unserializer::readValue() {
    size_t at = pos;
    int code = get(pos);
    // pos may not pass the end here: readDate subtracts it from the length, and the unsigned
    // result would wrap around.
    if (pos < length()) ++pos;
    switch (code) {
        case 'n':
            return {};
        case 't':
            return true;
        case 'f':
            return false;
        case 'z':
            return 0;
        case 'i':
            return Dynamic(static_cast<int>(readDigits()));
        case 'd':
            return Dynamic(readFloat());
        case 'k':
            return Dynamic::strictFloat(std::nan(""));
        case 'p':
            return Dynamic::strictFloat(INFINITY);
        case 'm':
            return Dynamic::strictFloat(-INFINITY);
        case 'y': {
            Int len = readDigits();
            // The order matters: get(pos++) may carry pos past the end, so pos is compared with
            // the length before the unsigned subtraction, and a negative len is refused before its
            // cast. The length counts encoded bytes, not decoded characters: "y5:a%20b" gives the
            // three characters "a b".
            if (get(pos++) != ':' || len < 0 || length() < pos || length() - pos < static_cast<size_t>(len)) fail("Invalid string length");
            std::string s = decodeText(std::string_view(text_).substr(pos, static_cast<size_t>(len)));
            pos += static_cast<size_t>(len);
            scache_.push_back(s);
            return s;
        }
        case 'R': {
            Int n = readDigits();
            if (n < 0 || static_cast<size_t>(n) >= scache_.size()) fail("Invalid string reference");
            return scache_[static_cast<size_t>(n)];
        }
        case 'r': {
            Int n = readDigits();
            if (n < 0 || static_cast<size_t>(n) >= cache_.size()) fail("Invalid reference");
            // The value may still be incomplete: a reference inside an array to that same array is
            // handed out before the later items are read.
            return cache_[static_cast<size_t>(n)];
        }
        case 'a': {
            auto a = std::make_shared<Array>();
            cache_.push_back(Dynamic(a));
            while (true) {
                int c = get(pos);
                if (c == 'h') {
                    ++pos;
                    break;
                }
                if (c == 'u') {
                    ++pos;
                    Int n = readDigits();
                    if (n <= 0) continue;
                    // The total runs over the whole reader and not per array, and it is tested
                    // before the resize: a few characters such as "u1000000" could otherwise claim
                    // memory out of all proportion to the text.
                    nullRunTotal_ += static_cast<size_t>(n);
                    if (nullRunTotal_ > MAX_NULL_RUN_TOTAL) fail("Invalid null run at position " + std::to_string(pos));
                    // The added items are default values, which are null: "ai1u2i2h" gives 1,
                    // null, null, 2.
                    a->resize(a->size() + static_cast<size_t>(n));
                } else {
                    a->push_back(unserialize());
                }
            }
            return Dynamic(a);
        }
        case 'o': {
            auto r = std::make_shared<Record>();
            cache_.push_back(Dynamic(r));
            readFields([&](const std::string& key, const Dynamic& value) { r->set(key, value); });
            return Dynamic(r);
        }
        case 'b': {
            auto m = std::make_shared<StringMap>();
            cache_.push_back(Dynamic(m));
            while (get(pos) != 'h') {
                Dynamic key = unserialize();
                Dynamic value = unserialize();
                if (!key.isString()) fail("Invalid StringMap key");
                m->set(key.str(), value);
            }
            ++pos;
            return Dynamic(m);
        }
        case 'q': {
            auto m = std::make_shared<IntMap>();
            cache_.push_back(Dynamic(m));
            // An entry is ":", the key and the value, and c holds the letter that follows the last
            // one read. "q:5th" reads the key 5 and the value true, then meets "h".
            int c = get(pos);
            if (pos < length()) ++pos;
            while (c == ':') {
                Int key = readDigits();
                m->set(key, unserialize());
                c = get(pos);
                if (pos < length()) ++pos;
            }
            if (c != 'h') fail("Invalid IntMap format");
            return Dynamic(m);
        }
        case 'M': {
            auto m = std::make_shared<ObjectMap>();
            cache_.push_back(Dynamic(m));
            while (get(pos) != 'h') {
                Dynamic key = unserialize();
                Dynamic value = unserialize();
                m->set(key, value);
            }
            ++pos;
            return Dynamic(m);
        }
        // The Serializer writes no "l"; such a list is read into an Array like "a", but without
        // null runs.
        case 'l': {
            auto list = std::make_shared<Array>();
            cache_.push_back(Dynamic(list));
            while (get(pos) != 'h') list->push_back(unserialize());
            ++pos;
            return Dynamic(list);
        }
        case 'v':
            return readDate();
        case 's': {
            Int len = readDigits();
            if (get(pos++) != ':' || len < 0 || length() < pos || length() - pos < static_cast<size_t>(len)) fail("Invalid bytes length");
            auto bytes = std::make_shared<Bytes>(decodeBytes(std::string_view(text_).substr(pos, static_cast<size_t>(len))));
            pos += static_cast<size_t>(len);
            cache_.push_back(Dynamic(bytes));
            return Dynamic(bytes);
        }
        case 'c':
            return readInstance(false);
        case 'C':
            return readInstance(true);
        case 'w':
            return readEnum(false);
        case 'j':
            return readEnum(true);
        case 'A': {
            std::string name = readName("Invalid class name");
            const ClassInfo* type = resolver_->resolveClass(name);
            if (!type) fail("Class not found " + name);
            return Dynamic(type);
        }
        case 'B': {
            std::string name = readName("Invalid enum name");
            const EnumInfo* type = resolver_->resolveEnum(name);
            if (!type) fail("Enum not found " + name);
            return Dynamic(type);
        }
        // Reading this code throws: the value that follows becomes a Failure, and as with other
        // failures the outermost unserialize empties what was built so far.
        case 'x': {
            Dynamic raised = unserialize();
            // The failure's message is the value's text form, which a value holding itself
            // would never finish: containers are not raised as they are.
            bool plain = raised.isNull() || raised.isBool() || raised.isNumber() || raised.isString();
            if (!plain) fail("Invalid raised value at position " + std::to_string(at));
            throw Failure(raised);
        }
        default:
            break;
    }
    // Puts the cursor back on the letter that was not understood.
    pos = at;
    fail("Invalid char " + letterText(code) + " at position " + std::to_string(at));
}

}  // namespace rt
