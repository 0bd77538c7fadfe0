#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

/// The console report, plus the ratio of two benchmarks' times per iteration at the end.
///
/// Every run of a benchmark is kept, in the order it ran: repetitions
/// (`--benchmark_repetitions`) and benchmarks registered several times under one name (the
/// interleaved rounds of http_client_bench) each add one time. The ratio pairs the k-th run
/// of one with the k-th run of the other and gives the median of those ratios, with their
/// range, so that a slow moment of a busy machine moves one pair, not the figure.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                m_times[run.benchmark_name()].push_back(
                    run.real_accumulated_time / double(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// The times per iteration of every run of `name`, in the order they ran.
    const std::vector<double>& times(const std::string& name) const
    {
        static const std::vector<double> none;
        const auto found = m_times.find(name);
        return found == m_times.end() ? none : found->second;
    }

    void printRatio(const std::string& measured, const std::string& baseline) const
    {
        printPairedRatio("ratio " + measured + " / " + baseline, times(measured), times(baseline));
    }

    /// Prints "`label` = median" of the paired ratios a[k] / b[k] (and how many and their
    /// range when there are several); nothing when a pair is missing.
    static void printPairedRatio(
        const std::string& label, const std::vector<double>& a, const std::vector<double>& b)
    {
        std::vector<double> ratios;
        for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
            if (b[k] > 0)
                ratios.push_back(a[k] / b[k]);
        }
        if (ratios.empty())
            return;
        std::sort(ratios.begin(), ratios.end());
        const std::size_t n = ratios.size();
        const double median
            = n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
        if (n == 1)
            std::printf("%s = %.2f\n", label.c_str(), median);
        else
            std::printf("%s = %.2f (median of %zu paired runs, from %.2f to %.2f)\n", label.c_str(),
                median, n, ratios.front(), ratios.back());
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};
