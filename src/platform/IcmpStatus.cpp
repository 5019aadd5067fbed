#include "platform/IcmpStatus.h"

#include "platform/IpStatus.h"

#include <cerrno>

namespace platform {

std::int32_t ipStatusForIcmp(int type, int code)
{
    switch (type) {
    case 0: // echo reply
        return IpStatus::Success;
    case 3: // destination unreachable
        switch (code) {
        case 0:  // network
        case 6:  // network unknown
        case 9:  // network administratively prohibited
        case 11: // network unreachable for the type of service
            return IpStatus::DestNetUnreachable;
        case 2:
            return IpStatus::DestProtUnreachable;
        case 3:
            return IpStatus::DestPortUnreachable;
        case 4: // fragmentation needed
            return IpStatus::PacketTooBig;
        case 5: // source route failed
            return IpStatus::BadRoute;
        default:
            return IpStatus::DestHostUnreachable;
        }
    case 4:
        return IpStatus::SourceQuench;
    case 11: // time exceeded
        return code == 1 ? IpStatus::TtlExpiredReassem : IpStatus::TtlExpiredTransit;
    case 12:
        return IpStatus::ParamProblem;
    default:
        return IpStatus::GeneralFailure;
    }
}

std::int32_t ipStatusForSendError(int error)
{
    switch (error) {
    case EHOSTUNREACH:
        return IpStatus::DestHostUnreachable;
    case ENETUNREACH:
        return IpStatus::DestNetUnreachable;
    default:
        return IpStatus::GeneralFailure;
    }
}

} // namespace platform
