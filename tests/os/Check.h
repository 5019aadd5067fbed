#pragma once

// A small test harness in plain C++ for the tests of the operating-system layer, which run where
// Qt Test is not at hand (a Windows build under Wine). A test program is a set of TEST_CASEs;
// CHECK and CHECK_EQ report a failure and go on, SKIP ends a case without failing it. The exit
// code is 1 when anything failed.

#include <cstdio>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace check {

struct Skipped
{
    std::string reason;
};

struct Case
{
    const char* name;
    void (*run)();
};

inline std::vector<Case>& cases()
{
    static std::vector<Case> all;
    return all;
}

inline int failures = 0;
// The row of a table case being checked, named in failures.
inline std::string row;

struct Register
{
    Register(const char* name, void (*run)()) { cases().push_back({name, run}); }
};

// Names the current row of a table for as long as it lives.
class Row
{
public:
    explicit Row(std::string name) { row = std::move(name); }
    ~Row() { row.clear(); }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
};

template <typename T> std::string describe(const T& value)
{
    std::ostringstream out;
    if constexpr (std::is_enum_v<T>) {
        out << static_cast<long long>(value);
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        out << '"';
        for (const unsigned char c : std::string(value)) {
            if (c >= 0x20 && c < 0x7F)
                out << c;
            else
                out << "\\x"
                    << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
        }
        out << '"';
    } else if constexpr (std::is_integral_v<T> && sizeof(T) == 1) {
        out << int(value);
    } else {
        out << value;
    }
    return out.str();
}

inline void fail(const std::string& what, const char* file, int line)
{
    ++failures;
    std::printf("  FAIL %s%s%s (%s:%d)\n", row.empty() ? "" : "[", row.c_str(),
                row.empty() ? "" : "] ", file, line);
    std::printf("       %s\n", what.c_str());
}

inline bool verify(bool condition, const char* text, const char* file, int line)
{
    if (!condition)
        fail(std::string(text) + " is false", file, line);
    return condition;
}

template <typename A, typename B>
bool equal(const A& actual, const B& expected, const char* actualText, const char* expectedText,
           const char* file, int line)
{
    if (actual == expected)
        return true;
    fail(std::string(actualText) + " == " + expectedText + ": got " + describe(actual) +
             ", expected " + describe(expected),
         file, line);
    return false;
}

inline int runAll()
{
    int skipped = 0;
    for (const Case& test : cases()) {
        const int before = failures;
        try {
            test.run();
            std::printf("%s %s\n", failures == before ? "PASS" : "FAIL", test.name);
        } catch (const Skipped& skip) {
            ++skipped;
            std::printf("SKIP %s: %s\n", test.name, skip.reason.c_str());
        } catch (const std::exception& error) {
            ++failures;
            std::printf("FAIL %s: exception %s\n", test.name, error.what());
        }
        std::fflush(stdout);
    }
    std::printf("%zu cases, %d failed checks, %d skipped\n", cases().size(), failures, skipped);
    return failures == 0 ? 0 : 1;
}

} // namespace check

#define TEST_CASE(name)                                                                            \
    static void name();                                                                            \
    static const check::Register name##Registered(#name, name);                                    \
    static void name()
#define CHECK(condition) check::verify(bool(condition), #condition, __FILE__, __LINE__)
#define CHECK_EQ(actual, expected)                                                                 \
    check::equal((actual), (expected), #actual, #expected, __FILE__, __LINE__)
#define SKIP(reason)                                                                               \
    throw check::Skipped                                                                           \
    {                                                                                              \
        reason                                                                                     \
    }
