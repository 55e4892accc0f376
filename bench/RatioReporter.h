#pragma once
// A console reporter that keeps each benchmark's time per iteration, so that a program can
// print the ratio of ours to the peer after the table.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
