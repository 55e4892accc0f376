// The mix written to a file reads back as a WAV of what was mixed, with its sizes filled in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sound/MixRecorder.h"

namespace {

std::uint32_t u32(const std::vector<char>& b, size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

std::uint16_t u16(const std::vector<char>& b, size_t at) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

TEST(MixRecorder, WritesTheMixedFramesAsFloatStereoWave) {
    auto path = std::filesystem::temp_directory_path() / ("mix-recorder-" + std::to_string(::getpid()) + ".wav");
    std::vector<float> first = {0.5f, -0.5f, 1.25f, -1.0f}, second = {0.0f, 0.25f};
    {
        platform::sound::MixRecorder recorder(path.string());
        ASSERT_TRUE(recorder.ok());
        recorder.write(first.data(), 2);
        recorder.write(second.data(), 1);
        recorder.write(second.data(), 0);
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 44u + 3 * 2 * 4);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(u32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(bytes, 20), 3);  // float samples
    EXPECT_EQ(u16(bytes, 22), 2);
    EXPECT_EQ(u32(bytes, 24), 44100u);
    EXPECT_EQ(u16(bytes, 34), 32);
    EXPECT_EQ(std::string(bytes.data() + 36, 4), "data");
    EXPECT_EQ(u32(bytes, 40), 24u);
    std::vector<float> samples(6);
    std::memcpy(samples.data(), bytes.data() + 44, 24);
    // Nothing is limited on the way: a sample past full scale is kept, so clipping shows.
    EXPECT_EQ(samples, (std::vector<float>{0.5f, -0.5f, 1.25f, -1.0f, 0.0f, 0.25f}));
}

TEST(MixRecorder, AFileThatCannotBeOpenedIsReported) {
    platform::sound::MixRecorder recorder("/nonexistent-folder/mix.wav");
    EXPECT_FALSE(recorder.ok());
    float frame[2] = {0, 0};
    recorder.write(frame, 1);  // does nothing
}

}  // namespace
