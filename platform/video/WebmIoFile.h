#pragma once
// The byte source of a video file, opened for binary reading. Only a plain file is opened (a
// folder, device or pipe is refused without blocking), and the demuxer's reads at the end of
// the file are short reads, never failures.
#include <cstdio>
#include <string>

#include "platform/video/WebmIo.h"

namespace platform::video {

class WebmIoFile : public WebmIo {
    RT_CLASS(WebmIoFile)
public:
    // Opens the file and creates the reader; fails with `cannot open video "<path>": <reason>`.
    void construct(const std::string& path);
    ~WebmIoFile() override;

    // Exactly `count` bytes; fails with "End of file was encountered." when fewer remain (the
    // place then stays where it was).
    rt::Ref<rt::Bytes> read(rt::Int count) override;
    rt::Int seek(rt::Float offset, rt::Int whence) override;
    rt::Float tell() override;
    std::int64_t readInto(std::uint8_t* into, std::int64_t count) override;

    const std::string& path() const { return path_; }

private:
    std::FILE* fileInput_ = nullptr;
    std::string path_;
};

}  // namespace platform::video
