#pragma once
// Reading JSON text as a stream of events, for readers that fill typed records straight from
// the text without building loose values first (charts). The text is accepted exactly as
// Json::parse accepts it.
#include <string_view>

#include "runtime/Num.h"

namespace rt {

// A JSON number token as every reader of JSON text reads it: a token written without a fraction
// or exponent that fits 32 bits is an integer; any other is a correctly rounded float (so a
// written float reads back bit for bit), too large giving an infinity and too small a zero.
struct JsonNumber {
    bool isInt = false;
    Int whole = 0;
    Float value = 0;
    Int asInt() const { return isInt ? whole : num::toInt(value); }
    Float asFloat() const { return isInt ? whole : value; }
};

// The token as the reader passes it to JsonEventHandler::number.
JsonNumber readJsonNumber(std::string_view token);

// Receives the events of one JSON text in document order. Each call answers whether reading
// should go on; false stops it, and the read answers false.
class JsonEventHandler {
public:
    virtual ~JsonEventHandler() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool value) = 0;
    // The number's token as written, e.g. "-1.5e3".
    virtual bool number(std::string_view token) = 0;
    virtual bool string(std::string_view value) = 0;
    virtual bool key(std::string_view name) = 0;
    virtual bool startObject() = 0;
    virtual bool endObject() = 0;
    virtual bool startArray() = 0;
    virtual bool endArray() = 0;
};

// True when the whole text is one JSON value and the handler never stopped the read.
bool readJsonEvents(std::string_view text, JsonEventHandler& handler);

}  // namespace rt
