#pragma once

#include "platform/NetApi.h"

#include <QString>

// Host names to addresses, and the bytes of 16-bit values.
namespace DnstoIP {

// The first IPv4 address of the name as dotted decimal text ("10.0.0.1"), or empty text when the
// name does not resolve. The caller must have started the socket library.
QString HostToIp(const QString& name, platform::NetApi& net = platform::NetApi::system());

// The low and the high byte of the value's 16-bit two's-complement pattern.
qint32 LowByte(qint16 value);
qint32 HighByte(qint16 value);

} // namespace DnstoIP
