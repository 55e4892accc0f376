#include "engine/util/UnicodeBuffer.h"

#include "runtime/Reflect.h"
#include "runtime/Utf8.h"

namespace zazovu::util {

UnicodeBuffer UnicodeBuffer::addChar(rt::Int code) const {
    std::string text = text_;
    rt::utf8::append(text, static_cast<char32_t>(code));
    return UnicodeBuffer(text);
}

}  // namespace zazovu::util

// By name a buffer is its text: the constructor and the operations are class-level functions
// whose first argument is that text.
namespace zazovu::util {
namespace {
class UnicodeBufferStatics : public rt::Object {
    RT_CLASS(UnicodeBufferStatics)
};
std::string newByName(std::optional<std::string> text) { return UnicodeBuffer(std::move(text)).toString(); }
std::string addCharByName(std::optional<std::string> text, rt::Int code) { return UnicodeBuffer(std::move(text)).addChar(code).toString(); }
std::string toStringByName(std::optional<std::string> text) { return UnicodeBuffer(std::move(text)).toString(); }
}  // namespace
}  // namespace zazovu::util

RT_REGISTER(zazovu::util::UnicodeBufferStatics, "zazovu.util.UnicodeBuffer", rt::Object) {
    c.factory(nullptr);  // a text value, not an object
    c.staticMethod("_new", &zazovu::util::newByName);
    c.staticMethod("addChar", &zazovu::util::addCharByName);
    c.staticMethod("toString", &zazovu::util::toStringByName);
}
