#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace platform {

// Writes the outcome of an echo into a 278-byte reply buffer laid out as the 32-bit
// ICMP_ECHO_REPLY followed by the echoed data (at most 250 bytes).
void writeEchoReply(char* buffer, quint32 size, quint32 address, qint32 status, quint32 roundTripMs,
                    quint8 ttl, const QByteArray& data);

} // namespace platform
