#pragma once
// A small built-in driver for the fuzz targets where libFuzzer is not available (g++): it
// feeds the target a repeatable stream of mutations of the seed inputs for a fixed budget.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Seeds and tokens a target offers to the driver (defined next to each target).
std::vector<std::string> seedInputs();
std::vector<std::string> dictionary();

}  // namespace fuzz
