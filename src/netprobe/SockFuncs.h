#pragma once

#include "netprobe/EchoReply.h"
#include "platform/Network.h"

#include <cstdint>
#include <string>

// Reachability of an IPv4 host by one ICMP echo. Texts are in the system's ANSI code page.
namespace SockFuncs {

// Every probe sends these six letters.
inline constexpr char EchoPayload[] = "vorela";
// How long one probe waits for the outcome of its echo request.
inline constexpr std::uint32_t EchoTimeoutMs = 500;
// The probe's own status for a host text that is no IPv4 address.
inline constexpr std::int32_t BadAddress = -1;

// True when the host, an IPv4 address in dotted form, answered one echo request.
bool PingHost(const std::string& host, platform::Network& net = platform::Network::system());

// Sends one echo request to the address and waits for its outcome; returns its status and fills
// in reply. The socket library must have been started.
std::int32_t SendEcho(const std::string& hostAddress, const std::string& payload, EchoReply& reply,
                      platform::Network& net = platform::Network::system());

// A fixed text for each echo status.
std::string EchoStatusText(std::int32_t status);

} // namespace SockFuncs
