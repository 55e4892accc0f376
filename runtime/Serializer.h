#pragma once
// Writes a value tree as the compact serialization text of save files and version-2 manifests.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/CustomSerializable.h"
#include "runtime/Dynamic.h"

namespace rt {

class Serializer {
public:
    // Class defaults picked up by every new writer.
    static inline bool USE_CACHE = false;
    static inline bool USE_ENUM_INDEX = false;
    // The byte-block alphabet; the last two letters are "%" and ":".
    static constexpr const char* BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";
    // A value tree nested deeper than this fails instead of exhausting the stack (a record
    // that contains itself, with the reference cache off, never ends otherwise).
    static constexpr int MAX_DEPTH = 512;
    // Texts longer than this fail instead of exhausting memory: read with references, a small
    // text can stand for a value that is exponentially larger once written out in full.
    static inline size_t MAX_LENGTH = size_t(64) << 20;

    bool useCache = USE_CACHE;
    bool useEnumIndex = USE_ENUM_INDEX;

    // A fresh writer with the class defaults, one value, its text.
    static std::string run(const Dynamic& value);

    // Appends one value.
    void serialize(const Dynamic& value);
    // Appends a string as a string value ("y" or "R"); used by custom writers too.
    void serializeString(const std::string& text);
    std::string toString() const { return buf_; }

    // The percent-encoding of string values and the byte-block encoding, shared with the reader.
    static std::string encodeText(const std::string& text);
    static std::string encodeBytes(const Bytes& bytes);

private:
    bool serializeReference(const void* identity);
    void serializeFields(const Record& record);
    void serializeObject(Object& object);
    void serializeEnum(const EnumValue& value, const void* identity);

    std::string buf_;
    std::vector<const void*> cache_;
    std::unordered_map<std::string, int> shash_;
    int scount_ = 0;
    int depth_ = 0;
};

}  // namespace rt
