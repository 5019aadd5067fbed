#pragma once

// Runs a property over generated inputs from a seeded generator, in plain C++ so that the tests
// of the operating-system layer (also built for Windows, without Qt) use it like the Qt tests.
//
// By default a run tries a fixed number of inputs from a fixed seed: the suite replays the same
// short corpus every time. YF_PROPERTY_SEED=<number> starts from another seed, and
// YF_PROPERTY_SECONDS=<seconds> tries inputs for that long instead (bench/properties.sh). Every
// run ends with the line "<property>: N inputs tried, seed S" on standard output, and a failing
// input can be found again from its seed.
//
//     property::Run run("what holds for every input");
//     while (run.next()) {
//         const std::string input = makeInput(run.random());
//         if (!holds(input))
//             break; // after reporting the input
//     }

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace property {

// The seed of the suite's own runs.
inline constexpr std::uint64_t FixedSeed = 20261213;

inline std::uint64_t seedFromEnvironment()
{
    const char* text = std::getenv("YF_PROPERTY_SEED");
    return text && *text ? std::strtoull(text, nullptr, 10) : FixedSeed;
}

// Seconds to run for, 0 when the run tries a fixed number of inputs.
inline double secondsFromEnvironment()
{
    const char* text = std::getenv("YF_PROPERTY_SECONDS");
    return text && *text ? std::strtod(text, nullptr) : 0.0;
}

class Run
{
public:
    explicit Run(std::string name, std::uint64_t fixedInputs = 2000)
        : m_name(std::move(name)), m_seed(seedFromEnvironment()), m_random(m_seed),
          m_fixedInputs(fixedInputs), m_seconds(secondsFromEnvironment()),
          m_start(std::chrono::steady_clock::now())
    {
    }
    ~Run() { report(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Whether to try one more input; counts it.
    bool next()
    {
        const bool more =
            m_seconds > 0
                ? std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start)
                          .count() < m_seconds
                : m_tried < m_fixedInputs;
        if (more)
            ++m_tried;
        return more;
    }

    std::mt19937_64& random() { return m_random; }
    std::uint64_t seed() const { return m_seed; }
    std::uint64_t tried() const { return m_tried; }

    // A number from 0 to bound - 1.
    std::size_t below(std::size_t bound)
    {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

    // Prints the run's line once; later calls (and the destructor) print nothing more.
    void report()
    {
        if (m_reported)
            return;
        m_reported = true;
        std::printf("%s: %llu inputs tried, seed %llu\n", m_name.c_str(),
                    static_cast<unsigned long long>(m_tried),
                    static_cast<unsigned long long>(m_seed));
        std::fflush(stdout);
    }

private:
    std::string m_name;
    std::uint64_t m_seed;
    std::mt19937_64 m_random;
    std::uint64_t m_fixedInputs;
    double m_seconds;
    std::chrono::steady_clock::time_point m_start;
    std::uint64_t m_tried = 0;
    bool m_reported = false;
};

} // namespace property
