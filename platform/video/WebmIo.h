#pragma once
// A byte source for the WebM demuxer: `create` hands its read, seek and tell to the native
// reader (`io`). The base answers nothing; WebmIoFile reads a file.
#include <cstdint>

#include "platform/video/WebmExtension.h"
#include "runtime/Reflect.h"

namespace platform::video {

class WebmIo : public rt::Object {
    RT_CLASS(WebmIo)
public:
    WebmReaderHandle io;

    void construct() {}
    // Makes the native reader over this object's read, seek and tell. The reader holds the
    // object weakly: once the object is gone, reads answer the end of the stream.
    void create();

    // `count` bytes from the current place; the base answers null.
    virtual rt::Ref<rt::Bytes> read(rt::Int count);
    // Moves by `offset` (truncated to a whole number) from the start (whence 0), the end (2) or
    // the current place (any other); answers 0, or -1 when the move failed.
    virtual rt::Int seek(rt::Float offset, rt::Int whence);
    virtual rt::Float tell();
    // The native reader's read: up to `count` bytes into `into`, the number given (0 at the
    // end, negative on an error); it never fails. The base goes through `read`.
    virtual std::int64_t readInto(std::uint8_t* into, std::int64_t count);
};

}  // namespace platform::video
