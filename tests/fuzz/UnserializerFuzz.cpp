// Fuzz target: the reader of save text. Any input either reads or fails with the reader's
// own failure; what reads must write back and read again to the same text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzDriver.h"
#include "runtime/Failure.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"

namespace {
// Shared references can make small texts stand for huge values; keep the written form small.
const bool smallTexts = (rt::Serializer::MAX_LENGTH = 1 << 20, true);

std::string writeWithCache(const rt::Dynamic& value) {
    rt::Serializer writer;
    writer.useCache = true;
    writer.serialize(value);
    return writer.toString();
}
}  // namespace

int testOneInput(const std::string& text);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)smallTexts;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        return testOneInput(text);
    } catch (const std::exception& e) {
        // Only the reader's own failures are expected; anything else is a finding.
        std::fprintf(stderr, "input \"%s\" escaped with: %s\nbytes:", text.c_str(), e.what());
        for (unsigned char c : text) std::fprintf(stderr, " %02x", c);
        std::fprintf(stderr, "\n");
        std::abort();
    }
}

int testOneInput(const std::string& text) {
    rt::Dynamic value;
    try {
        value = rt::Unserializer::run(text);
    } catch (const rt::Failure&) {
        return 0;
    }
    try {
        rt::Serializer::run(value);  // may fail: cycles nest for ever without the reference cache
    } catch (const rt::Failure&) {}
    // With the reference cache every value read can be written, and reads back the same.
    std::string written = writeWithCache(value);
    rt::Dynamic again;
    try {
        again = rt::Unserializer::run(written);
    } catch (const rt::Failure& failure) {
        std::fprintf(stderr, "written text does not read: input \"%s\" wrote \"%s\": %s\n", text.c_str(), written.c_str(), failure.what());
        std::abort();
    }
    if (writeWithCache(again) != written) {
        std::fprintf(stderr, "round trip changed: input \"%s\" wrote \"%s\"\n", text.c_str(), written.c_str());
        std::abort();
    }
    rt::Unserializer::discard(value);
    rt::Unserializer::discard(again);
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        "oy6:volumei1y4:mutefg",
        "oy6:volumed0.5y4:mutefy12:weekUnlockedatttfu2hy10:songScoresby12:bopeebo-hardi123456y5:freshzhy6:offsetd-12.25g",
        "ai1u3i2nh",
        "ay2:abR0h",
        "y9:a%20b%3Ac",
        "q:3y1:x:-1th",
        "Moy1:agi5h",
        "li1i2h",
        "v1700000000000",
        "v2020-01-02 03:04:05",
        "s4:TWFu",
        "s3:::4",
        "kpmnzt",
        "wy15:serialtest.Modey4:Hard:0",
        "jy4:Mode:1:0",
        "cy5:Scorey6:pointsi7g",
        "Cy6:Packedi9g",
        "Ay5:Score",
        "By4:Mode",
        "xy4:boom",
        "ar0h",
        "oy4:selfr0g",
        "d1e+20",
        "d-0.333333333333333",
        "R0",
        "r0",
    };
}

std::vector<std::string> dictionary() {
    return {"o", "g", "a", "h", "u",      "y",   "R",  "r",         "b",          "q",           ":",     "M",       "l", "v",
            "s", "c", "C", "w", "j",      "A",   "B",  "x",         "i",          "d",           "z",     "n",       "t", "f",
            "k", "p", "m", "%", "%C3%A9", "y0:", "i-", "999999999", "2147483648", "-2147483648", "e+308", "u1000000"};
}

}  // namespace fuzz
