#pragma once
// A console reporter that keeps each benchmark's time per iteration, and the median of its
// repetitions when it ran several, so that a program can print the ratio of ours to the peer
// after the table: by the wall clock, and by the CPU time of the benchmark's thread, which a
// busy machine disturbs less (another program's work does not count against either side).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration, perIterationCpu;
    // By run name without the aggregate suffix, e.g. "BM_Ours/10000/real_time".
    std::map<std::string, double> median, medianCpu;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
                perIterationCpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                median[run.run_name.str()] = run.GetAdjustedRealTime();
                medianCpu[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the runs called `name` (or `name` + "/…": arguments, "real_time") when they
    // repeated, else the single run's time; 0 when there was none.
    double timeOf(const std::string& name) const { return pick(name, median, perIteration); }
    // The same for the CPU time of the benchmark's thread.
    double cpuTimeOf(const std::string& name) const { return pick(name, medianCpu, perIterationCpu); }
    // Prints "<label>: <ours ÷ peer> by the wall clock, <…> by thread CPU time", and answers
    // the wall-clock ratio (0 when either is missing).
    double printRatio(const std::string& label, const std::string& ours, const std::string& peer) const {
        double wall = timeOf(peer) > 0 ? timeOf(ours) / timeOf(peer) : 0;
        double cpu = cpuTimeOf(peer) > 0 ? cpuTimeOf(ours) / cpuTimeOf(peer) : 0;
        std::printf("%s: %.3f by the wall clock, %.3f by thread CPU time\n", label.c_str(), wall, cpu);
        return wall;
    }

private:
    static double pick(const std::string& name, const std::map<std::string, double>& repeated, const std::map<std::string, double>& single) {
        auto find = [&](const std::map<std::string, double>& times) {
            for (const auto& [run, time] : times)
                if (run == name || run.rfind(name + "/", 0) == 0) return time;
            return 0.0;
        };
        double median = find(repeated);
        return median > 0 ? median : find(single);
    }
};

// The program's arguments, plus five repetitions of each benchmark interleaved at random
// unless the caller chose repetitions: a busy machine then slows both sides of a ratio alike,
// and the ratio is taken of the medians. The strings live as long as the returned arguments.
inline std::vector<char*> withInterleavedRepetitions(int argc, char** argv) {
    static std::string repetitions = "--benchmark_repetitions=5", interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) return args;
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
    return args;
}

// Starts the library with `withInterleavedRepetitions` and runs every benchmark into the reporter;
// false when an argument was not understood.
inline bool runInterleaved(int argc, char** argv, RatioReporter& reporter) {
    auto args = withInterleavedRepetitions(argc, argv);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return true;
}
