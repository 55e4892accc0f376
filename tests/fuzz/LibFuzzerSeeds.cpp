// The start of a libFuzzer run of a target: the target's seeds and dictionary, which the
// built-in driver mutates, are written to a fresh folder beside the program and given to
// libFuzzer as its corpus and dictionary, so both drivers start from the same inputs. A run
// that names files or folders of its own (a crash to replay, a corpus) is left as it is.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzDriver.h"

namespace {

namespace fs = std::filesystem;

// A token as a dictionary line: quoted, with quotes, backslashes and unprintable bytes escaped.
std::string dictionaryLine(const std::string& token) {
    std::string line = "\"";
    for (unsigned char c : token) {
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            line += escaped;
        } else {
            line += char(c);
        }
    }
    return line + "\"\n";
}

// The arguments the run goes on with; they must outlive the call.
std::vector<std::string> arguments;
std::vector<char*> argumentPointers;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i)
        if ((*argv)[i][0] != '-') return 0;
    fs::path program = fs::absolute((*argv)[0]);
    fs::path corpus = program.parent_path() / "corpus" / program.filename();
    std::error_code error;
    fs::remove_all(corpus, error);
    if (!fs::create_directories(corpus, error) && error) {
        std::fprintf(stderr, "cannot make the seed corpus %s: %s\n", corpus.c_str(), error.message().c_str());
        return 0;
    }
    auto seeds = fuzz::seedInputs();
    for (size_t i = 0; i < seeds.size(); ++i) std::ofstream(corpus / ("seed-" + std::to_string(i)), std::ios::binary) << seeds[i];
    arguments.assign(*argv, *argv + *argc);
    auto tokens = fuzz::dictionary();
    if (!tokens.empty()) {
        fs::path dictionary = corpus.parent_path() / (program.filename().string() + ".dict");
        std::ofstream out(dictionary, std::ios::binary);
        for (auto& token : tokens)
            if (!token.empty()) out << dictionaryLine(token);
        arguments.push_back("-dict=" + dictionary.string());
    }
    arguments.push_back(corpus.string());
    std::printf("%zu seeds and %zu dictionary tokens from the target\n", seeds.size(), tokens.size());
    for (auto& argument : arguments) argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    *argc = int(arguments.size());
    *argv = argumentPointers.data();
    return 0;
}
