#pragma once

// The console report, plus the ratio of two benchmarks' median times at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Prints "<label>: <numerator median / denominator median>" once both have run without error; the
    // median is over every repetition (or the median a benchmark reports of its repetitions), so one
    // slow or fast repetition does not make the figure.
    RatioReporter(std::string numerator, std::string denominator, std::string label)
        : m_numerator(std::move(numerator))
        , m_denominator(std::move(denominator))
        , m_label(std::move(label))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                m_reportedMedians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double above = medianOf(m_numerator);
        const double below = medianOf(m_denominator);
        if (above > 0 && below > 0)
            std::printf("%s: %.2f\n", m_label.c_str(), above / below);
    }

private:
    // 0 when the benchmark has not run without error.
    double medianOf(const std::string& name) const
    {
        if (const auto reported = m_reportedMedians.find(name); reported != m_reportedMedians.end())
            return reported->second;
        const auto times = m_times.find(name);
        return times == m_times.end() ? 0 : median(times->second);
    }

    static double median(std::vector<double> times)
    {
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    std::string m_numerator;
    std::string m_denominator;
    std::string m_label;
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_reportedMedians;
};
