#include "engine/util/UnicodeBuffer.h"

#include "runtime/Utf8.h"

namespace zazovu::util {

UnicodeBuffer UnicodeBuffer::addChar(rt::Int code) const {
    std::string text = text_;
    rt::utf8::append(text, static_cast<char32_t>(code));
    return UnicodeBuffer(text);
}

}  // namespace zazovu::util
