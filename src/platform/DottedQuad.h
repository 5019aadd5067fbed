#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// An IPv4 address written as a dotted quad, read the same way on every system: exactly four
// decimal parts from 0 to 255 joined by single dots, nothing before, between or after them. A
// part is written without leading zeros ("0" itself is a part, "010" is none: the system
// conversions read it as octal 8, people as ten, so it is refused rather than guessed);
// hexadecimal ("0x7f"), shortened forms ("127.1"), signs and spaces are refused. Gives the address
// in network byte order. 255.255.255.255 is refused too: the system conversion the probe is
// defined by cannot tell it from a failure.
std::optional<std::uint32_t> parseDottedQuad(std::string_view text);

} // namespace platform
