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
    // median is over every repetition, so one slow or fast repetition does not make the figure.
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
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto numerator = m_times.find(m_numerator);
        const auto denominator = m_times.find(m_denominator);
        if (numerator == m_times.end() || denominator == m_times.end())
            return;
        const double below = median(denominator->second);
        if (below > 0)
            std::printf("%s: %.2f\n", m_label.c_str(), median(numerator->second) / below);
    }

private:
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
};
