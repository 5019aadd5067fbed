#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The system registry, read one value at a time. The key is opened for reading only and closed
// again before the read returns. Key paths, value names and text data are in the system's ANSI
// code page.
class Registry
{
public:
    static constexpr std::int32_t HkeyLocalMachine = std::int32_t(0x80000002);

    // Value types as the registry stores them.
    static constexpr std::uint32_t RegSz = 1;
    static constexpr std::uint32_t RegExpandSz = 2;
    static constexpr std::uint32_t RegBinary = 3;
    static constexpr std::uint32_t RegDword = 4;

    enum class Outcome
    {
        Read,
        NoKey,    // the key does not exist, or cannot be opened for another reason
        Refused,  // the key exists but may not be read by this user
        NoValue,  // the key has no value of that name
        TooLarge, // the value does not fit the capacity asked for
    };

    struct Value
    {
        Outcome outcome = Outcome::NoKey;
        std::uint32_t type = 0;
        // The value's bytes as stored, a text's terminating NUL included; empty unless Read.
        std::string data;
        // The value's size in bytes, also when TooLarge.
        std::size_t size = 0;
    };

    virtual ~Registry() = default;

    // Reads one value as a query into a buffer of capacity bytes would: a larger value is
    // TooLarge.
    virtual Value readValue(std::int32_t root, const std::string& keyPath,
                            const std::string& valueName, std::size_t capacity) = 0;

#ifdef _WIN32
    // The system's registry. Linux has none, and the client reads none there.
    static Registry& system();
#endif
};

} // namespace platform
