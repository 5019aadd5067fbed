/*
 * Reads the raw bytes of one received ICMP packet and decides whether it answers a given echo
 * request, and with what status. Each offset is read only after the view's size has been checked
 * to cover it, so a short or malformed packet gives nothing instead of reading past its end. A
 * raw-socket packet counts either as an echo reply matched by sender, identifier and sequence, or
 * as an ICMP error whose quoted copy of the request matches the same key. A datagram-socket
 * message needs only its type and sequence checked.
 */
#include "platform/linux/IcmpReply.h"

#include "platform/IcmpStatus.h"
#include "platform/IpStatus.h"

#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>

namespace platform {
namespace {

constexpr std::size_t IcmpHeaderLength = 8;
constexpr std::size_t MinimumIpHeaderLength = 20;

std::uint8_t byteAt(std::string_view bytes, std::size_t at)
{
    return std::uint8_t(bytes[at]);
}

// Most significant byte first: the bytes 0x12 then 0x34 give 0x1234.
std::uint16_t bigEndian16(std::string_view bytes, std::size_t at)
{
    return std::uint16_t(byteAt(bytes, at) << 8 | byteAt(bytes, at + 1));
}

// The length of the IP header a packet starts with, or nothing when the packet cannot hold the
// header it announces (or announces one shorter than an IP header is).
std::optional<std::size_t> ipHeaderLength(std::string_view packet)
{
    if (packet.size() < MinimumIpHeaderLength)
        return std::nullopt;
    // The low four bits count the header in 4-byte words. A first byte of 0x45 gives 20; 0x46
    // gives 24, refused when the packet is shorter; 0x44 gives 16, which is shorter than any IP
    // header and refused.
    const std::size_t length = std::size_t(byteAt(packet, 0) & 0x0F) * 4;
    if (length < MinimumIpHeaderLength || packet.size() < length)
        return std::nullopt;
    return length;
}

bool isErrorAboutARequest(int type)
{
    return type == ICMP_DEST_UNREACH || type == ICMP_SOURCE_QUENCH || type == ICMP_TIME_EXCEEDED ||
           type == ICMP_PARAMETERPROB;
}

} // namespace

std::optional<EchoOutcome> echoOutcomeFromRawPacket(std::string_view packet, std::uint32_t from,
                                                    const EchoRequestKey& request)
{
    const auto headerLength = ipHeaderLength(packet);
    if (!headerLength || packet.size() < *headerLength + IcmpHeaderLength)
        return std::nullopt;
    const std::string_view icmp = packet.substr(*headerLength);
    const int type = byteAt(icmp, 0);

    EchoOutcome outcome;
    outcome.address = from;
    // Byte 8 of the received IP header is its time to live; for an error it belongs to the error
    // packet, not to the request.
    outcome.ttl = byteAt(packet, 8);
    if (type == ICMP_ECHOREPLY) {
        if (from != request.destination || bigEndian16(icmp, 4) != request.identifier ||
            bigEndian16(icmp, 6) != request.sequence)
            return std::nullopt;
        outcome.status = IpStatus::Success;
        outcome.data = std::string(icmp.substr(IcmpHeaderLength));
        return outcome;
    }
    if (!isErrorAboutARequest(type))
        return std::nullopt;

    // An error quotes the IP header and the first 8 bytes of the request it is about.
    const std::string_view quoted = icmp.substr(IcmpHeaderLength);
    const auto quotedHeaderLength = ipHeaderLength(quoted);
    // The quoted header must be whole, must be followed by the request's first 8 bytes, and must
    // name ICMP at byte 9. Its destination at bytes 16 to 19 is compared in network order, just
    // like request.destination.
    if (!quotedHeaderLength || quoted.size() < *quotedHeaderLength + IcmpHeaderLength ||
        byteAt(quoted, 9) != IPPROTO_ICMP)
        return std::nullopt;
    std::uint32_t quotedDestination = 0;
    std::memcpy(&quotedDestination, quoted.data() + 16, sizeof quotedDestination);
    const std::string_view quotedRequest = quoted.substr(*quotedHeaderLength);
    if (quotedDestination != request.destination || byteAt(quotedRequest, 0) != ICMP_ECHO ||
        bigEndian16(quotedRequest, 4) != request.identifier ||
        bigEndian16(quotedRequest, 6) != request.sequence)
        return std::nullopt;
    // The status comes from the error's own type and its code at byte 1; an error carries no data
    // back.
    outcome.status = ipStatusForIcmp(type, byteAt(icmp, 1));
    return outcome;
}

std::optional<EchoOutcome> echoOutcomeFromDatagram(std::string_view message, std::uint32_t from,
                                                   std::uint16_t sequence)
{
    // There is no IP header here, so the TTL is left for the caller to fill from the socket's
    // control data.
    if (message.size() < IcmpHeaderLength || byteAt(message, 0) != ICMP_ECHOREPLY ||
        bigEndian16(message, 6) != sequence)
        return std::nullopt;
    EchoOutcome outcome;
    outcome.status = IpStatus::Success;
    outcome.address = from;
    outcome.data = std::string(message.substr(IcmpHeaderLength));
    return outcome;
}

} // namespace platform
