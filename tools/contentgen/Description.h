#pragma once
// The content description (assets/content.json) as read by the generator, with small helpers
// that read members and fail naming the member when one is missing or of the wrong kind.
#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

#include "Picture.h"

namespace contentgen {

using Json = rapidjson::Value;

struct Output {
    std::string path;  // relative to the output folder, e.g. "assets/images/menuBG.png"
    Bytes bytes;
};
using Job = std::function<std::vector<Output>()>;

Bytes textBytes(const std::string& text);

// Readers of one member of an object.
const Json& member(const Json& object, const char* name);
bool has(const Json& object, const char* name);
std::string text(const Json& object, const char* name);
std::string text(const Json& object, const char* name, const std::string& fallback);
double number(const Json& object, const char* name);
double number(const Json& object, const char* name, double fallback);
int integer(const Json& object, const char* name, int fallback);
bool flag(const Json& object, const char* name, bool fallback);
Colour colour(const Json& object, const char* name);
Colour colour(const Json& object, const char* name, Colour fallback);
std::vector<double> numbers(const Json& object, const char* name);
std::vector<std::string> texts(const Json& object, const char* name);

// A repeatable stream of numbers for the drawings and the music (the same seed, the same stream).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double unit() { return double(next() >> 11) / double(1ull << 53); }  // [0, 1)
    double range(double a, double b) { return a + (b - a) * unit(); }
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t state_;
};

// Adds the jobs of every part of the description.
void pictureJobs(const Json& description, std::vector<Job>& jobs);
void soundJobs(const Json& description, std::vector<Job>& jobs);
void songJobs(const Json& description, std::vector<Job>& jobs);
void fontJobs(const Json& description, const std::string& fontFolder, std::vector<Job>& jobs);
void videoJobs(const Json& description, std::vector<Job>& jobs);

}  // namespace contentgen
