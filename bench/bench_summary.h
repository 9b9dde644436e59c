#pragma once

// What every benchmark program shares: runs repeated so that the summary
// takes the median of the repetitions, the figures it prints computed from
// those medians, and the machine it ran on.

#include "threads/worker_pool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

// Remembers each benchmark's median time per iteration (real time, so that
// work shared with the worker threads counts whole).
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
                for (const auto& [counter, value] : run.counters)
                    medians_[run.run_name.str() + ":" + counter] = value.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median in the benchmark's unit; NaN when it did not run.
    double Median(const std::string& name) const {
        const auto found = medians_.find(name);
        return found == medians_.end() ? std::nan("") : found->second;
    }
    // The median of one of its counters; NaN when it did not run.
    double Median(const std::string& name, const std::string& counter) const { return Median(name + ":" + counter); }

private:
    std::map<std::string, double> medians_;
};

// Google Benchmark set up from the command line, with five repetitions and
// the aggregates alone by default (flags given on the command line come later
// and win); false, having said why, for a flag it does not know.
inline bool InitializeWithRepetitions(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    static std::vector<char*> arguments;
    arguments = {argv[0], repetitions, aggregatesOnly};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    int count = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

inline int CoreCount() { return static_cast<int>(std::thread::hardware_concurrency()); }

// "threads T of C cores", for every figure printed.
inline std::string ThreadsAndCores(int threads) {
    return "threads " + std::to_string(threads) + " of " + std::to_string(CoreCount()) + " cores";
}

// "load average 1.02 1.10 1.31" (1, 5 and 15 minutes), for a summary to print
// at its start and end: figures from a busy machine are read with it.
inline std::string LoadAverage() {
    double load[3];
    if (getloadavg(load, 3) != 3)
        return "load average unknown";
    char text[64];
    std::snprintf(text, sizeof text, "load average %.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}
