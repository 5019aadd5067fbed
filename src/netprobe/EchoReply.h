#pragma once

#include <cstdint>
#include <string>

// The outcome of one echo request, with the fields of the 32-bit ICMP_ECHO_REPLY, followed by the
// echoed data as fixed-length text of 250 bytes in the system's ANSI code page (NUL-filled).
struct EchoReply
{
    static constexpr std::size_t DataSize = 250;

    std::uint32_t Address = 0; // network byte order
    std::int32_t Status = 0;
    std::uint32_t RoundTripTime = 0;
    std::uint16_t ReplyDataSize = 0;
    std::uint8_t Ttl = 0;
    std::string ReplyData = std::string(DataSize, '\0');
};
