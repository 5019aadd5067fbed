#pragma once

#include <QtGlobal>

namespace platform {

// The IP status code of the echo service for an ICMP message received in answer to an echo
// request: 0 for an echo reply, the matching error code for an error message.
qint32 ipStatusForIcmp(int type, int code);

// The IP status code for a local failure to send, by errno.
qint32 ipStatusForSendError(int error);

} // namespace platform
