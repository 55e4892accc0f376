#pragma once
// Reading JSON text as a stream of events, for readers that fill typed records straight from
// the text without building loose values first (charts). The text is accepted exactly as
// Json::parse accepts it.
#include <string_view>

namespace rt {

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
