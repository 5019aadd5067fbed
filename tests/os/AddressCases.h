#pragma once

// What the probe's address parsing gives for each text, the same on Linux and on Windows: the
// table both systems' tests run (natively, and the Windows build under Wine).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct AddressCase
{
    std::string text;
    // The address's bytes in network order; nothing for a text that is no address.
    std::optional<std::array<std::uint8_t, 4>> bytes;
};

inline const AddressCase AddressCases[] = {
    {"127.0.0.1", std::array<std::uint8_t, 4>{127, 0, 0, 1}},
    {"0.0.0.0", std::array<std::uint8_t, 4>{0, 0, 0, 0}},
    {"192.0.2.1", std::array<std::uint8_t, 4>{192, 0, 2, 1}},
    {"10.0.0.1", std::array<std::uint8_t, 4>{10, 0, 0, 1}},
    {"255.255.255.254", std::array<std::uint8_t, 4>{255, 255, 255, 254}},
    {"1.2.3.4", std::array<std::uint8_t, 4>{1, 2, 3, 4}},
    // The system conversions stop at a space or take the rest as a name.
    {"127.0.0.1 junk", std::nullopt},
    {"127.0.0.1 ", std::nullopt},
    {" 127.0.0.1", std::nullopt},
    {"\t127.0.0.1", std::nullopt},
    {"127.0.0.1\n", std::nullopt},
    {"127.0.0.1.", std::nullopt},
    {"127.0.0.1.5", std::nullopt},
    {std::string("127.0.0.1\0junk", 14), std::nullopt},
    // Shortened, octal and hexadecimal forms, which the system conversions read in their own way.
    {"127.1", std::nullopt},
    {"127.0.1", std::nullopt},
    {"2130706433", std::nullopt},
    {"0x7f.0.0.1", std::nullopt},
    {"0X7F000001", std::nullopt},
    {"010.0.0.1", std::nullopt},
    {"127.000.0.1", std::nullopt},
    {"00.0.0.0", std::nullopt},
    {"0177.0.0.1", std::nullopt},
    // Out of range, signs and empty parts.
    {"127.0.0.256", std::nullopt},
    {"256.0.0.1", std::nullopt},
    {"1000.0.0.1", std::nullopt},
    {"4294967297.0.0.1", std::nullopt},
    {"+1.2.3.4", std::nullopt},
    {"-1.2.3.4", std::nullopt},
    {"1..2.3", std::nullopt},
    {".1.2.3", std::nullopt},
    {"...", std::nullopt},
    {"", std::nullopt},
    {"localhost", std::nullopt},
    {"1.2.3.4a", std::nullopt},
    {"\xef\xbc\x91.2.3.4", std::nullopt}, // a full-width digit
    // The one address the system conversion cannot tell from a failure.
    {"255.255.255.255", std::nullopt},
};
