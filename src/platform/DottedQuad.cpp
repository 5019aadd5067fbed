/*
 * Reads a strict dotted-quad IPv4 address part by part into four bytes, then copies them into a
 * 32-bit value in network byte order.
 */
#include "platform/DottedQuad.h"

#include <array>
#include <cstring>

namespace platform {

std::optional<std::uint32_t> parseDottedQuad(std::string_view text)
{
    std::array<std::uint8_t, 4> bytes{};
    std::size_t at = 0;
    for (std::size_t part = 0; part < bytes.size(); ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        unsigned value = 0;
        // At most three digits are read for each part. "1234" stops after "123", and the leftover
        // "4" then fails the dot check or the end check.
        while (at < text.size() && at - start < 3 && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + unsigned(text[at++] - '0');
        const std::size_t digits = at - start;
        // Refuses an empty part, a value above 255 such as "256", and a multi-digit part with a
        // leading zero such as "01".
        if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0'))
            return std::nullopt;
        bytes[part] = std::uint8_t(value);
    }
    // Any text left after the fourth part is refused.
    if (at != text.size() || bytes == std::array<std::uint8_t, 4>{255, 255, 255, 255})
        return std::nullopt;
    // The first part is the first byte in memory: network byte order on any host.
    std::uint32_t address = 0;
    std::memcpy(&address, bytes.data(), sizeof address);
    return address;
}

} // namespace platform
