#pragma once

#include "platform/Network.h"

namespace platform {

// One echo request through an echo handle of the ICMP library (IcmpCreateFile's result, which
// stays open). A null or invalid handle sends nothing and gives "general failure".
EchoOutcome echoThrough(void* echoHandle, std::uint32_t address, const std::string& data,
                        std::uint32_t timeoutMs);

} // namespace platform
