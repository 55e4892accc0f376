#pragma once
// A small built-in driver for the fuzz targets where libFuzzer is not available (g++), and for
// a target that keeps it under libFuzzer (tests/fuzz/CMakeLists.txt): it feeds the target a
// repeatable stream of mutations of the seed inputs for a fixed budget.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Seeds and tokens a target offers to the driver (defined next to each target); under
// libFuzzer they become the run's corpus and dictionary (LibFuzzerSeeds.cpp).
std::vector<std::string> seedInputs();
std::vector<std::string> dictionary();

// A broken promise of the code under test: the fuzzer reports it as a crash.
inline void check(bool condition) {
    if (!condition) __builtin_trap();
}

// How many inputs got past the reader, printed when the run ends, so a run that only ever
// meets the first error path shows it.
struct Tally {
    const char* what;
    long read = 0, tried = 0;
    ~Tally() { std::printf("%ld of %ld inputs %s\n", read, tried, what); }
};

}  // namespace fuzz
