#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

/// The console report, plus the ratio of two benchmarks' times per iteration at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_times[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const std::string& measured, const std::string& baseline) const
    {
        const auto a = m_times.find(measured);
        const auto b = m_times.find(baseline);
        if (a == m_times.end() || b == m_times.end() || b->second <= 0)
            return;
        std::printf(
            "ratio %s / %s = %.2f\n", measured.c_str(), baseline.c_str(), a->second / b->second);
    }

private:
    std::map<std::string, double> m_times;
};
