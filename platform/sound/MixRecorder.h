#pragma once
// Writes the mixer's output, as mixed and before any device limits it, to a WAV file of 32-bit
// float stereo samples: what a listener hears, for checking levels and clipping after a run.
// The mixer opens one when TUNEVALE_MIX_RECORD names a file.
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::sound {

class MixRecorder {
public:
    // Opens `path` for writing; `ok()` says whether that worked.
    explicit MixRecorder(const std::string& path);
    ~MixRecorder();
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;

    bool ok() const { return file_ != nullptr; }
    // Appends `frames` stereo frames. Allocates nothing (the file's buffer is made on opening).
    void write(const float* stereo, std::int64_t frames);

private:
    void writeHeader();
    std::FILE* file_ = nullptr;
    std::uint64_t frames_ = 0;
};

}  // namespace platform::sound
