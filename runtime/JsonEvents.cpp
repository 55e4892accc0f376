#include "runtime/JsonEvents.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>

namespace rt {

namespace {

class Adapter {
public:
    explicit Adapter(JsonEventHandler& handler) : handler_(handler) {}
    bool Null() { return handler_.null(); }
    bool Bool(bool b) { return handler_.boolean(b); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) { return handler_.number(std::string_view(text, length)); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return handler_.string(std::string_view(text, length)); }
    bool Key(const char* text, rapidjson::SizeType length, bool) { return handler_.key(std::string_view(text, length)); }
    bool StartObject() { return handler_.startObject(); }
    bool EndObject(rapidjson::SizeType) { return handler_.endObject(); }
    bool StartArray() { return handler_.startArray(); }
    bool EndArray(rapidjson::SizeType) { return handler_.endArray(); }
    // Never called with the numbers-as-text option; present for the handler concept.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }

private:
    JsonEventHandler& handler_;
};

}  // namespace

bool readJsonEvents(std::string_view text, JsonEventHandler& handler) {
    Adapter adapter(handler);
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    // The same options as Json::parse, so both accept the same texts.
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result = reader.Parse<flags>(stream, adapter);
    // The reader takes a NUL byte for the end of the text; anything after one is not JSON.
    return !result.IsError() && stream.Tell() >= text.size();
}

}  // namespace rt
