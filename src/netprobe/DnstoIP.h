#pragma once

#include "platform/Network.h"

#include <cstdint>
#include <string>

// Host names to addresses, and the bytes of 16-bit values.
namespace DnstoIP {

// The first IPv4 address of the name as dotted decimal text ("10.0.0.1"), or empty text when the
// name does not resolve. The caller must have started the socket library.
std::string HostToIp(const std::string& name, platform::Network& net = platform::Network::system());

// The low and the high byte of the value's 16-bit two's-complement pattern.
std::int32_t LowByte(std::int16_t value);
std::int32_t HighByte(std::int16_t value);

} // namespace DnstoIP
