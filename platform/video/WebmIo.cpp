/*
 * Bridges the native reader's callbacks to the virtual `read`, `seek` and `tell`, so a subclass
 * supplies the bytes and `readInto` copies them into the reader's buffer.
 */
#include "platform/video/WebmIo.h"

#include <cstring>

namespace platform::video {

void WebmIo::create() {
    // This object owns `io`, so strong captures would form a cycle that never frees either.
    rt::WeakRef<WebmIo> weak = self<WebmIo>();
    io = hx_create_io(
        [weak](std::uint8_t* into, std::int64_t count) -> std::int64_t {
            auto source = weak.lock();
            return source ? source->readInto(into, count) : 0;
        },
        [weak](double offset, int whence) -> int {
            auto source = weak.lock();
            return source ? source->seek(offset, whence) : -1;
        },
        [weak]() -> double {
            auto source = weak.lock();
            return source ? source->tell() : 0;
        });
}

rt::Ref<rt::Bytes> WebmIo::read(rt::Int) { return nullptr; }
rt::Int WebmIo::seek(rt::Float, rt::Int) { return 0; }
rt::Float WebmIo::tell() { return 0; }

std::int64_t WebmIo::readInto(std::uint8_t* into, std::int64_t count) {
    try {
        // A larger request is cut to 2147483647 bytes, giving a short read.
        auto bytes = read(rt::Int(std::min<std::int64_t>(count, INT32_MAX)));
        if (!bytes) return 0;
        // `read` may return more than asked; the excess is dropped to stay within `into`.
        std::size_t given = std::min<std::size_t>(bytes->size(), std::size_t(count));
        std::memcpy(into, bytes->data(), given);
        return std::int64_t(given);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace platform::video

RT_REGISTER(platform::video::WebmIo, "platform.video.WebmIo", rt::Object) {
    RT_FIELD(c, io);
    RT_METHOD(c, create);
    RT_METHOD(c, read);
    RT_METHOD(c, seek);
    RT_METHOD(c, tell);
}
