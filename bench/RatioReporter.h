#pragma once

// The console report, plus the ratio of two benchmarks' mean times at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Prints "<label>: <numerator mean / denominator mean>" once both have run without error.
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
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto numerator = m_times.find(m_numerator);
        const auto denominator = m_times.find(m_denominator);
        if (numerator != m_times.end() && denominator != m_times.end() && denominator->second > 0)
            std::printf("%s: %.2f\n", m_label.c_str(), numerator->second / denominator->second);
    }

private:
    std::string m_numerator;
    std::string m_denominator;
    std::string m_label;
    std::map<std::string, double> m_times;
};
