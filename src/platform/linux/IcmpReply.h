#pragma once

#include "platform/Network.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The echo request a reply is matched against: its destination (network byte order), identifier
// and sequence number.
struct EchoRequestKey
{
    std::uint32_t destination = 0;
    std::uint16_t identifier = 0;
    std::uint16_t sequence = 0;
};

// What a packet read from a raw ICMP socket (an IP header, then the ICMP message) says about the
// request: its outcome when it is the reply to it or an ICMP error quoting it, nothing for any
// other packet, whatever its bytes. from is the sender's address in network byte order.
std::optional<EchoOutcome> echoOutcomeFromRawPacket(std::string_view packet, std::uint32_t from,
                                                    const EchoRequestKey& request);

// The same for a message read from a datagram ICMP socket (the ICMP message alone; the kernel
// has matched the identifier already).
std::optional<EchoOutcome> echoOutcomeFromDatagram(std::string_view message, std::uint32_t from,
                                                   std::uint16_t sequence);

} // namespace platform
