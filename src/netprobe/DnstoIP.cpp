#include "netprobe/DnstoIP.h"

namespace DnstoIP {

std::string HostToIp(const std::string& name, platform::Network& net)
{
    const auto address = net.resolveHost(name);
    if (!address || address->empty())
        return {};
    // Bytes in memory order, which is network order: the first byte of the address first.
    std::string text;
    for (const std::uint8_t byte : *address)
        text += std::to_string(byte) + '.';
    text.pop_back();
    return text;
}

std::int32_t LowByte(std::int16_t value)
{
    return std::int32_t(value) & 0xFF;
}

std::int32_t HighByte(std::int16_t value)
{
    return (std::uint16_t(value) >> 8) & 0xFF;
}

} // namespace DnstoIP
