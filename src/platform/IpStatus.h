/*
 * Named IP status codes for comparing echo outcomes. 0 means an echo reply came back, and each
 * 11000-range value here also appears in SockFuncs' status text table.
 */
#pragma once

#include <cstdint>

// IP status codes of the echo service, as Windows' ICMP library reports them.
namespace platform::IpStatus {

inline constexpr std::int32_t Success = 0;
inline constexpr std::int32_t DestNetUnreachable = 11002;
inline constexpr std::int32_t DestHostUnreachable = 11003;
inline constexpr std::int32_t DestProtUnreachable = 11004;
inline constexpr std::int32_t DestPortUnreachable = 11005;
inline constexpr std::int32_t PacketTooBig = 11009;
// This differs from the probe table's separate 500 "ping timeout" entry.
inline constexpr std::int32_t ReqTimedOut = 11010;
inline constexpr std::int32_t BadRoute = 11012;
inline constexpr std::int32_t TtlExpiredTransit = 11013;
inline constexpr std::int32_t TtlExpiredReassem = 11014;
inline constexpr std::int32_t ParamProblem = 11015;
inline constexpr std::int32_t SourceQuench = 11016;
inline constexpr std::int32_t GeneralFailure = 11050;

} // namespace platform::IpStatus
