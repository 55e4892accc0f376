// The driver's main: mutations by flipping bits, replacing, inserting and deleting bytes,
// inserting dictionary tokens and splicing seeds, from a fixed random seed, until the input
// budget or the time budget is spent. Arguments: [inputs] [seconds] [random seed]. An input that
// crashes the target is written to "crash-input" in the working folder first, so that it can be
// run again by name.
#include "FuzzDriver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The input being run, for the crash handler.
const std::string* running = nullptr;

void saveCrashingInput(int signal) {
    if (running) {
        // Only calls that are safe inside a signal handler.
        int fd = ::open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            const char* at = running->data();
            for (std::size_t left = running->size(); left > 0;) {
                ssize_t n = ::write(fd, at, left);
                if (n <= 0) break;
                at += n;
                left -= std::size_t(n);
            }
            ::close(fd);
        }
        static const char said[] = "the crashing input is in crash-input\n";
        (void)!::write(2, said, sizeof said - 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void run(const std::string& input) {
    running = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    running = nullptr;
}

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x2545F4914F6CDD1DULL) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state_;
};

std::string mutate(std::string input, const std::vector<std::string>& seeds, const std::vector<std::string>& tokens, Random& random) {
    int rounds = 1 + static_cast<int>(random.below(4));
    for (int r = 0; r < rounds; ++r) {
        switch (random.below(7)) {
            case 0:
                if (!input.empty()) input[random.below(input.size())] ^= static_cast<char>(1 << random.below(8));
                break;
            case 1:
                if (!input.empty()) input[random.below(input.size())] = static_cast<char>(random.below(256));
                break;
            case 2:
                input.insert(random.below(input.size() + 1), 1, static_cast<char>(random.below(256)));
                break;
            case 3:
                if (!input.empty()) {
                    std::size_t at = random.below(input.size());
                    input.erase(at, 1 + random.below(std::min<std::size_t>(8, input.size() - at)));
                }
                break;
            case 4:
                if (!tokens.empty()) input.insert(random.below(input.size() + 1), tokens[random.below(tokens.size())]);
                break;
            case 5: {
                const std::string& other = seeds[random.below(seeds.size())];
                std::size_t from = random.below(other.size() + 1);
                input.insert(random.below(input.size() + 1), other.substr(from, random.below(other.size() - from + 1)));
                break;
            }
            case 6:
                if (!input.empty()) input.resize(random.below(input.size()));  // truncation finds most length faults
                break;
        }
    }
    if (input.size() > FUZZ_MAX_LEN) input.resize(FUZZ_MAX_LEN);
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    // Files named instead of budgets are run once each, as libFuzzer runs a crash it found.
    if (argc > 1 && !std::isdigit(static_cast<unsigned char>(argv[1][0]))) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto started = std::chrono::steady_clock::now();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            std::printf("%s: %zu bytes in %.3f s\n", argv[i], input.size(),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
        return 0;
    }
    long budget = argc > 1 ? std::atol(argv[1]) : 20000;
    double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    for (int signal : {SIGSEGV, SIGFPE, SIGABRT, SIGBUS, SIGILL, SIGTRAP}) std::signal(signal, saveCrashingInput);
    auto seeds = fuzz::seedInputs();
    auto tokens = fuzz::dictionary();
    if (seeds.empty()) seeds.push_back("");
    auto start = std::chrono::steady_clock::now();
    Random random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0);
    long runs = 0;
    for (auto& seed : seeds) {
        run(seed);
        ++runs;
    }
    std::vector<std::string> pool = seeds;
    while (runs < budget) {
        if ((runs & 255) == 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) break;
        std::string input = mutate(pool[random.below(pool.size())], seeds, tokens, random);
        run(input);
        ++runs;
        // Keep some mutants as parents, so that mutations stack up over the run.
        if (pool.size() < 512 && random.below(8) == 0)
            pool.push_back(input);
        else if (random.below(16) == 0)
            pool[random.below(pool.size())] = input;
    }
    std::printf("%ld inputs in %.1f s without a crash\n", runs,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
