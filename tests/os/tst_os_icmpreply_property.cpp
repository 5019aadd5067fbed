// Properties of reading ICMP messages from the network on Linux, for any bytes: nothing is read
// outside the message (each input lies in a heap block of exactly its size, so that the
// sanitizer build stops at the first byte read past it), and what comes out is either "not about
// this request" or a status the probe has a text for; an echo reply is taken only when it
// matches the request, with the data it carried; an ICMP error quoting the request gives the
// status of its type and code.
#include "Check.h"
#include "PropertyRun.h"
#include "netprobe/SockFuncs.h"
#include "platform/IcmpStatus.h"
#include "platform/IpStatus.h"
#include "platform/linux/IcmpReply.h"

#include <memory>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <string>
#include <string_view>

namespace {

using platform::EchoRequestKey;

// The bytes in a heap block of exactly their size.
class ExactBlock
{
public:
    explicit ExactBlock(const std::string& bytes)
        : m_size(bytes.size()), m_bytes(new char[bytes.size() ? bytes.size() : 1])
    {
        bytes.copy(m_bytes.get(), m_size);
    }
    std::string_view view() const { return {m_bytes.get(), m_size}; }

private:
    std::size_t m_size;
    std::unique_ptr<char[]> m_bytes;
};

void put16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value & 0xFF);
}

std::string randomBytes(property::Run& run, std::size_t size)
{
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(run.below(256));
    return bytes;
}

// An IP header of 20 to 60 bytes (options of random bytes) for the given protocol and
// destination.
std::string ipHeader(property::Run& run, std::uint8_t protocol, std::uint32_t destination)
{
    const std::size_t words = 5 + run.below(11);
    std::string header = randomBytes(run, words * 4);
    header[0] = char(0x40 | words);
    header[9] = char(protocol);
    for (int i = 0; i < 4; ++i)
        header[16 + std::size_t(i)] = char(destination >> (8 * i)); // network order in memory
    return header;
}

std::string icmpMessage(std::uint8_t type, std::uint8_t code, std::uint16_t identifier,
                        std::uint16_t sequence, const std::string& rest)
{
    std::string message(8, '\0');
    message[0] = char(type);
    message[1] = char(code);
    put16(message, 4, identifier);
    put16(message, 6, sequence);
    return message + rest;
}

EchoRequestKey randomRequest(property::Run& run)
{
    return EchoRequestKey{std::uint32_t(run.random()()), std::uint16_t(run.below(65536)),
                          std::uint16_t(run.below(65536))};
}

// An ICMP error type the probe answers, or any type at all.
std::uint8_t errorType(property::Run& run)
{
    static const std::uint8_t types[] = {ICMP_DEST_UNREACH, ICMP_SOURCE_QUENCH, ICMP_TIME_EXCEEDED,
                                         ICMP_PARAMETERPROB};
    return run.below(4) ? types[run.below(4)] : std::uint8_t(run.below(256));
}

// A packet as a raw socket hands it over: a reply to the request, an error quoting it, or either
// changed (truncated, bytes overwritten, a header length lied about), or noise.
std::string rawPacket(property::Run& run, const EchoRequestKey& request)
{
    std::string packet;
    switch (run.below(3)) {
    case 0:
        packet = ipHeader(run, IPPROTO_ICMP, 0) + icmpMessage(ICMP_ECHOREPLY, 0, request.identifier,
                                                              request.sequence,
                                                              randomBytes(run, run.below(64)));
        break;
    case 1:
        packet = ipHeader(run, IPPROTO_ICMP, 0) +
                 icmpMessage(errorType(run), std::uint8_t(run.below(16)), 0, 0,
                             ipHeader(run, IPPROTO_ICMP, request.destination) +
                                 icmpMessage(ICMP_ECHO, 0, request.identifier, request.sequence,
                                             randomBytes(run, run.below(16))));
        break;
    default:
        return randomBytes(run, run.below(120));
    }
    const std::size_t changes = run.below(4);
    for (std::size_t i = 0; i < changes && !packet.empty(); ++i) {
        switch (run.below(3)) {
        case 0:
            packet.resize(run.below(packet.size()));
            break;
        case 1:
            packet[run.below(packet.size())] = char(run.below(256));
            break;
        default:
            packet[0] = char(0x40 | run.below(16));
            break;
        }
    }
    return packet;
}

bool statusHasText(std::int32_t status)
{
    return SockFuncs::EchoStatusText(status) != "unknown msg returned";
}

} // namespace

TEST_CASE(rawPacketsGiveNothingOrAStatus)
{
    property::Run run("ICMP raw packets give nothing or a known status", 2000);
    while (run.next()) {
        const EchoRequestKey request = randomRequest(run);
        const std::uint32_t from =
            run.below(2) ? request.destination : std::uint32_t(run.random()());
        const std::string packet = rawPacket(run, request);
        const ExactBlock block(packet);
        const auto outcome = platform::echoOutcomeFromRawPacket(block.view(), from, request);
        if (!outcome)
            continue;
        const check::Row row(check::describe(packet));
        const std::size_t headerLength = std::size_t(std::uint8_t(packet[0]) & 0x0F) * 4;
        // Only a packet whose IP header is one (20 bytes at least) is read at all.
        bool holds = CHECK(headerLength >= 20) && CHECK(statusHasText(outcome->status)) &&
                     CHECK_EQ(outcome->address, from);
        const std::string_view icmp = std::string_view(packet).substr(headerLength);
        if (outcome->status == platform::IpStatus::Success) {
            holds = holds && CHECK_EQ(from, request.destination) &&
                    CHECK_EQ(std::uint8_t(icmp[0]), std::uint8_t(ICMP_ECHOREPLY)) &&
                    CHECK_EQ(outcome->data, std::string(icmp.substr(8)));
        } else {
            holds = holds &&
                    CHECK_EQ(outcome->status, platform::ipStatusForIcmp(std::uint8_t(icmp[0]),
                                                                        std::uint8_t(icmp[1]))) &&
                    CHECK(outcome->data.empty());
        }
        if (!holds)
            break;
    }
    run.report();
}

TEST_CASE(wellFormedRepliesAndErrorsAreTaken)
{
    property::Run run("ICMP replies and errors about the request are taken", 500);
    while (run.next()) {
        const EchoRequestKey request = randomRequest(run);
        const std::string data = randomBytes(run, run.below(64));
        const std::string reply =
            ipHeader(run, IPPROTO_ICMP, 0) +
            icmpMessage(ICMP_ECHOREPLY, 0, request.identifier, request.sequence, data);
        const std::uint8_t type = errorType(run);
        const std::uint8_t code = std::uint8_t(run.below(16));
        const std::string error =
            ipHeader(run, IPPROTO_ICMP, 0) +
            icmpMessage(type, code, 0, 0,
                        ipHeader(run, IPPROTO_ICMP, request.destination) +
                            icmpMessage(ICMP_ECHO, 0, request.identifier, request.sequence, ""));
        const auto fromReply = platform::echoOutcomeFromRawPacket(ExactBlock(reply).view(),
                                                                  request.destination, request);
        const auto fromError =
            platform::echoOutcomeFromRawPacket(ExactBlock(error).view(), 0x0100007F, request);
        const bool answered = type == ICMP_DEST_UNREACH || type == ICMP_SOURCE_QUENCH ||
                              type == ICMP_TIME_EXCEEDED || type == ICMP_PARAMETERPROB;
        const check::Row row(check::describe(reply) + " / " + check::describe(error));
        bool holds = CHECK(fromReply.has_value()) &&
                     CHECK_EQ(fromReply->status, platform::IpStatus::Success) &&
                     CHECK_EQ(fromReply->data, data);
        holds = holds && CHECK_EQ(fromError.has_value(), answered) &&
                (!fromError || CHECK_EQ(fromError->status, platform::ipStatusForIcmp(type, code)));
        if (!holds)
            break;
    }
    run.report();
}

TEST_CASE(datagramsGiveNothingOrTheReply)
{
    property::Run run("ICMP datagram messages give nothing or the matching reply", 2000);
    while (run.next()) {
        const auto sequence = std::uint16_t(run.below(65536));
        std::string message =
            run.below(2) ? icmpMessage(std::uint8_t(run.below(2) ? ICMP_ECHOREPLY : run.below(256)),
                                       0, std::uint16_t(run.below(65536)),
                                       run.below(2) ? sequence : std::uint16_t(run.below(65536)),
                                       randomBytes(run, run.below(64)))
                         : randomBytes(run, run.below(24));
        if (run.below(4) == 0 && !message.empty())
            message.resize(run.below(message.size()));
        const auto outcome =
            platform::echoOutcomeFromDatagram(ExactBlock(message).view(), 0x0100007F, sequence);
        const bool matches = message.size() >= 8 && std::uint8_t(message[0]) == ICMP_ECHOREPLY &&
                             (std::uint8_t(message[6]) << 8 | std::uint8_t(message[7])) == sequence;
        const check::Row row(check::describe(message));
        if (!CHECK_EQ(outcome.has_value(), matches) ||
            (outcome && !(CHECK_EQ(outcome->status, platform::IpStatus::Success) &&
                          CHECK_EQ(outcome->data, message.substr(8)))))
            break;
    }
    run.report();
}

int main()
{
    return check::runAll();
}
