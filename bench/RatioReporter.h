#pragma once
// A console reporter that keeps each benchmark's time per iteration, and the median of its
// repetitions when it ran several, so that a program can print the ratio of ours to the peer
// after the table. It keeps two times: the wall time, and the CPU time of the thread that ran
// the benchmark. On a busy machine wall times of both sides drift toward each other (each
// waits for cores the other programs hold) while thread-CPU times stay put, so goals are
// judged by the ratio of thread-CPU times and the wall ratio is printed beside it.
//
// It also keeps what went wrong: a benchmark that stopped with an error (no generated content,
// a workload that did not load), a ratio with a side that did not run, a program's own check
// (`fail`), or a run in which nothing ran at all. A program ends with `return
// reporter.exitStatus();`, so a benchmark that measured nothing never exits 0.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The CPU time this thread has used, in milliseconds: what a benchmark that times its own
// spans (a frame inside a loop that does more) reports beside their wall time.
inline double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A benchmark whose work runs on a thread other than the one that runs the benchmark (its
    // own thread waits) reports that thread's CPU time per iteration, in the benchmark's time
    // unit, in a counter of this name; it stands for the benchmark's thread-CPU time.
    static constexpr const char* threadCpuCounter = "thread_cpu";

    std::map<std::string, double> perIteration;
    // By run name without the aggregate suffix, e.g. "BM_Ours/10000/real_time".
    std::map<std::string, double> median;
    // The same for thread-CPU time.
    std::map<std::string, double> cpuPerIteration;
    std::map<std::string, double> cpuMedian;
    // Each counter's median over the repetitions, by run name as above.
    std::map<std::string, std::map<std::string, double>> counterMedian;
    // Each repetition's thread-CPU time per iteration, in the order they ran, by run name.
    std::map<std::string, std::vector<double>> cpuRepetitions;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs) {
            if (run.error_occurred) fail(run.benchmark_name() + ": " + run.error_message);
            if (run.run_type == Run::RT_Iteration) ++runsSeen_;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuPerIteration[run.benchmark_name()] = cpuTimeOfRun(run);
                cpuRepetitions[run.run_name.str()].push_back(cpuTimeOfRun(run));
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                median[run.run_name.str()] = run.GetAdjustedRealTime();
                cpuMedian[run.run_name.str()] = cpuTimeOfRun(run);
                for (const auto& [counter, value] : run.counters) counterMedian[run.run_name.str()][counter] = value.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median wall time of the runs called `name` (or `name` + "/…": arguments,
    // "real_time") when they repeated, else the single run's time; 0 when there was none.
    double timeOf(const std::string& name) const { return find(median, perIteration, name); }
    // The same for thread-CPU time.
    double cpuTimeOf(const std::string& name) const { return find(cpuMedian, cpuPerIteration, name); }
    // The median of a counter over the repetitions of the runs called `name` (as for timeOf);
    // 0 when they did not repeat or have no such counter.
    double counterOf(const std::string& name, const std::string& counter) const {
        for (const auto& [run, counters] : counterMedian)
            if (isRunOf(run, name)) {
                auto found = counters.find(counter);
                return found != counters.end() ? found->second : 0.0;
            }
        return 0.0;
    }

    // Prints "<what>: <thread-CPU ratio> (wall <wall ratio>)" for ours ÷ peer (inverted: peer
    // ÷ ours, for rates), the ratio of the medians, and with repetitions the range of the
    // ratios of the repetitions taken in pairs (the first of each side, the second, …). When
    // either side did not run it says so, and the run has failed (unless a filter left it
    // out). Answers the thread-CPU ratio, 0 when there is none.
    double printRatio(const std::string& what, const std::string& ours, const std::string& peer, bool inverted = false) const {
        const bool oursRan = require(ours), peerRan = require(peer);
        double cpuOurs = cpuTimeOf(ours), cpuPeer = cpuTimeOf(peer), wallOurs = timeOf(ours), wallPeer = timeOf(peer);
        if (!oursRan || !peerRan || cpuOurs <= 0 || cpuPeer <= 0 || wallOurs <= 0 || wallPeer <= 0) {
            std::printf("%s: not measured\n", what.c_str());
            return 0;
        }
        double cpu = inverted ? cpuPeer / cpuOurs : cpuOurs / cpuPeer, wall = inverted ? wallPeer / wallOurs : wallOurs / wallPeer;
        std::printf("%s: %.2f thread-CPU (wall %.2f)", what.c_str(), cpu, wall);
        const std::vector<double>*oursEach = repetitionsOf(ours), *peerEach = repetitionsOf(peer);
        if (oursEach && peerEach && std::min(oursEach->size(), peerEach->size()) > 1) {
            std::vector<double> pairs;
            for (size_t i = 0; i < std::min(oursEach->size(), peerEach->size()); ++i)
                if ((*oursEach)[i] > 0 && (*peerEach)[i] > 0)
                    pairs.push_back(inverted ? (*peerEach)[i] / (*oursEach)[i] : (*oursEach)[i] / (*peerEach)[i]);
            if (!pairs.empty()) {
                const auto [low, high] = std::minmax_element(pairs.begin(), pairs.end());
                std::printf(", repetitions %.2f–%.2f in %zu pairs", *low, *high, pairs.size());
            }
        }
        std::printf("\n");
        return cpu;
    }

    // Prints "<what>: <ms> ms thread-CPU (wall <ms>); over the 8.33 ms of a 120 Hz frame: <share>
    // thread-CPU (wall <share>) (goal under <goal>)" for the runs called `name`, whose times are
    // `unitMs` milliseconds each (1: the benchmark reports milliseconds). False, and the run has
    // failed, when they did not run.
    bool printFrame(const std::string& what, const std::string& name, double goal, double unitMs = 1) const {
        if (!require(name)) return false;
        constexpr double budgetMs = 1000.0 / 120.0;
        const double cpu = cpuTimeOf(name) * unitMs, wall = timeOf(name) * unitMs;
        std::printf("%s: %.4g ms thread-CPU (wall %.4g); over the 8.33 ms of a 120 Hz frame: %.4g thread-CPU (wall %.4g) (goal under %g)\n",
                    what.c_str(), cpu, wall, cpu / budgetMs, wall / budgetMs, goal);
        return true;
    }

    // The run has failed: `why` is printed on standard error at the end.
    void fail(const std::string& why) const {
        if (std::find(failures_.begin(), failures_.end(), why) == failures_.end()) failures_.push_back(why);
    }
    // Whether the runs called `name` (as for timeOf) ran and took time; when not, the run has
    // failed, unless a filter given on the command line left them out.
    bool require(const std::string& name) const {
        if (timeOf(name) > 0) return true;
        if (!filtered()) fail(name + " did not run");
        return false;
    }
    // What the program returns: 0 when every benchmark ran and nothing failed; otherwise 1,
    // with each failure on standard error.
    int exitStatus() const {
        if (runsSeen_ == 0 && failures_.empty()) fail("no benchmark ran");
        for (const auto& why : failures_) std::fprintf(stderr, "benchmark failed: %s\n", why.c_str());
        return failures_.empty() ? 0 : 1;
    }

private:
    // Kept by the const checks too, which the figures' printing calls.
    mutable std::vector<std::string> failures_;
    int runsSeen_ = 0;

    // A filter on the command line chose which benchmarks run.
    static bool filtered() {
        const std::string filter = benchmark::GetBenchmarkFilter();
        return !filter.empty() && filter != "." && filter != "all";
    }
    // The repetitions of the runs called `name` (as for timeOf); null when there were none.
    const std::vector<double>* repetitionsOf(const std::string& name) const {
        for (const auto& [run, times] : cpuRepetitions)
            if (isRunOf(run, name)) return &times;
        return nullptr;
    }
    // Whether `run` is the run called `name`, or one of it with arguments ("name/…").
    static bool isRunOf(const std::string& run, const std::string& name) { return run == name || run.rfind(name + "/", 0) == 0; }
    static double cpuTimeOfRun(const Run& run) {
        auto counter = run.counters.find(threadCpuCounter);
        return counter != run.counters.end() ? counter->second.value : run.GetAdjustedCPUTime();
    }
    static double find(const std::map<std::string, double>& repeated, const std::map<std::string, double>& single,
                       const std::string& name) {
        auto search = [&](const std::map<std::string, double>& times) {
            for (const auto& [run, time] : times)
                if (isRunOf(run, name)) return time;
            return 0.0;
        };
        double time = search(repeated);
        return time > 0 ? time : search(single);
    }
};

// The program's arguments, plus `repetitions` repetitions of each benchmark interleaved at
// random unless the caller chose repetitions: a busy machine then slows both sides of a ratio
// alike, and the ratio is taken of the medians. The strings live as long as the returned
// arguments.
inline std::vector<char*> withInterleavedRepetitions(int argc, char** argv, int repetitions = 5) {
    static std::string count, interleave = "--benchmark_enable_random_interleaving=true";
    count = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::vector<char*> args(argv, argv + argc);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) return args;
    args.push_back(count.data());
    args.push_back(interleave.data());
    return args;
}

// Starts the library with `withInterleavedRepetitions` and runs every benchmark into the reporter;
// false when an argument was not understood.
inline bool runInterleaved(int argc, char** argv, RatioReporter& reporter, int repetitions = 5) {
    auto args = withInterleavedRepetitions(argc, argv, repetitions);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return true;
}
