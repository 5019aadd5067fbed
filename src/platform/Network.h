#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What came back for one echo request. Texts and data are bytes as they travel; addresses are
// IPv4 in network byte order.
struct EchoOutcome
{
    // An IP status code (platform/IpStatus.h): 0 only when an echo reply came back.
    std::int32_t status = 0;
    std::uint32_t address = 0;
    std::uint32_t roundTripMs = 0;
    std::uint8_t ttl = 0;
    // The data the reply echoed; empty for any other outcome.
    std::string data;
};

// Keeps the system's socket library started while it lives.
class SocketSession
{
public:
    virtual ~SocketSession() = default;
};

// Name resolution and ICMP echo over IPv4. Names and address texts are in the system's ANSI code
// page.
class Network
{
public:
    virtual ~Network() = default;

    // Starts the socket library for the life of the session; nothing when it refuses.
    virtual std::unique_ptr<SocketSession> startSockets() = 0;

    // The address written in dotted form, read alike on every system (platform/DottedQuad.h):
    // four decimal parts, nothing else. Nothing for any other text, and nothing for
    // 255.255.255.255, which the system's conversion cannot tell from a failure.
    virtual std::optional<std::uint32_t> parseAddress(const std::string& text) = 0;

    // The first address of the host's entry, its bytes in network order. Nothing when the name
    // does not resolve, and nothing while no socket session is running.
    virtual std::optional<std::vector<std::uint8_t>> resolveHost(const std::string& name) = 0;

    // Sends one echo request carrying data and waits for its outcome or the timeout. When the
    // system's echo service cannot be opened nothing is sent and the status is "general failure".
    virtual EchoOutcome echo(std::uint32_t address, const std::string& data,
                             std::uint32_t timeoutMs) = 0;

    static Network& system();
};

} // namespace platform
