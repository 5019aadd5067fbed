#pragma once

#include <cstdint>

namespace platform {

// The IP status code of the echo service for an ICMP message received in answer to an echo
// request: 0 for an echo reply, the matching error code for an error message.
std::int32_t ipStatusForIcmp(int type, int code);

// The IP status code for a local failure to send, by errno.
std::int32_t ipStatusForSendError(int error);

} // namespace platform
