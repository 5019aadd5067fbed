/*
 * Probes an IPv4 host with one ICMP echo through platform::Network, and gives a text for each echo
 * status. PingHost starts a socket session, trims spaces from the host text and calls SendEcho.
 * SendEcho parses the address, sends the fixed payload with the fixed timeout and copies the
 * outcome into an EchoReply. The session ends when PingHost returns. EchoStatusText looks the
 * status up in a fixed table.
 */
#include "netprobe/SockFuncs.h"

#include "platform/IpStatus.h"

#include <algorithm>
#include <array>

namespace SockFuncs {
namespace {

// Spaces (and no other white space) removed from both ends.
std::string trimmedOfSpaces(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Empty text, or text made only of spaces, gives empty text.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct StatusText
{
    std::int32_t status;
    const char* text;
};

constexpr std::array<StatusText, 28> statusTexts = {{
    {0, "ip success"},
    {-1, "inet_addr: bad IP format"},
    {11001, "ip buf too_small"},
    {11002, "ip dest net unreachable"},
    {11003, "ip dest host unreachable"},
    {11004, "ip dest prot unreachable"},
    {11005, "ip dest port unreachable"},
    {11006, "ip no resources"},
    {11007, "ip bad option"},
    {11008, "ip hw_error"},
    {11009, "ip packet too_big"},
    {11010, "ip req timed out"},
    {11011, "ip bad req"},
    {11012, "ip bad route"},
    {11013, "ip ttl expired transit"},
    {11014, "ip ttl expired reassem"},
    {11015, "ip param_problem"},
    {11016, "ip source quench"},
    {11017, "ip option too_big"},
    {11018, "ip bad destination"},
    {11019, "ip addr deleted"},
    {11020, "ip spec mtu change"},
    {11021, "ip mtu_change"},
    {11022, "ip unload"},
    {11023, "ip addr added"},
    {11050, "ip general failure"},
    {11255, "ip pending"},
    {500, "ping timeout"},
}};

} // namespace

bool PingHost(const std::string& host, platform::Network& net)
{
    // The session keeps the socket library started until this function returns; if it cannot
    // start, no echo is sent.
    const auto session = net.startSockets();
    if (!session)
        return false;
    // Only an echo reply is a success ("ip success"); every other outcome, a failure included
    // (SendEcho answers one with a status of its own), is none.
    EchoReply reply;
    return SendEcho(trimmedOfSpaces(host), EchoPayload, reply, net) == platform::IpStatus::Success;
}

std::int32_t SendEcho(const std::string& hostAddress, const std::string& payload, EchoReply& reply,
                      platform::Network& net)
{
    try {
        const auto address = net.parseAddress(hostAddress);
        if (!address)
            return BadAddress;
        const platform::EchoOutcome outcome = net.echo(*address, payload, EchoTimeoutMs);
        reply.Address = outcome.address;
        reply.Status = outcome.status;
        reply.RoundTripTime = outcome.roundTripMs;
        reply.Ttl = outcome.ttl;
        // At most DataSize bytes of echoed data are kept, and ReplyDataSize counts only those. The
        // text is then NUL-padded to exactly DataSize.
        const std::size_t kept = std::min(outcome.data.size(), EchoReply::DataSize);
        reply.ReplyDataSize = std::uint16_t(kept);
        reply.ReplyData = outcome.data.substr(0, kept);
        reply.ReplyData.resize(EchoReply::DataSize, '\0');
        return reply.Status;
    } catch (...) {
        // Any exception from parsing or echoing gives BadAddress, the same status as a text that
        // is no address.
        return BadAddress;
    }
}

std::string EchoStatusText(std::int32_t status)
{
    // A linear search through the table; a status that is not listed gets the catch-all text.
    for (const StatusText& entry : statusTexts) {
        if (entry.status == status)
            return entry.text;
    }
    return "unknown msg returned";
}

} // namespace SockFuncs
