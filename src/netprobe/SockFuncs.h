#pragma once

#include "netprobe/EchoReply.h"
#include "platform/NetApi.h"

#include <QString>

// Reachability of an IPv4 host by one ICMP echo.
namespace SockFuncs {

// Every probe sends these six letters.
inline const QString EchoPayload = QStringLiteral("vorela");
inline constexpr quint32 EchoTimeoutMs = 500;
// The probe's own status for a host text that is no IPv4 address.
inline constexpr qint32 BadAddress = -1;

// True when the host, an IPv4 address in dotted form, answered one echo request.
bool PingHost(const QString& host, platform::NetApi& net = platform::NetApi::system());

// Sends one echo request to the address and waits for its outcome; returns its status and fills
// in reply. The socket library must have been started.
qint32 SendEcho(const QString& hostAddress, const QString& payload, EchoReply& reply,
                platform::NetApi& net = platform::NetApi::system());

// A fixed text for each echo status.
QString EchoStatusText(qint32 status);

} // namespace SockFuncs
