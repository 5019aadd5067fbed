#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <optional>

namespace platform {

// The socket library and the ICMP echo service, with the calls, arguments and results of
// Windows Sockets 1.1 and the ICMP library. Texts are in the system's ANSI code page; addresses
// are IPv4 in network byte order.
class NetApi
{
public:
    using EchoHandle = quintptr;

    static constexpr quint32 InaddrNone = 0xFFFFFFFFu;
    // IcmpCreateFile's INVALID_HANDLE_VALUE; 0 is no handle either.
    static constexpr EchoHandle InvalidHandle = ~EchoHandle(0);
    // Size of the echo reply record: the 28-byte 32-bit ICMP_ECHO_REPLY and 250 bytes of data.
    static constexpr quint32 EchoReplySize = 278;

    // A host entry: its addresses, each h_length bytes long, in the resolver's order.
    struct HostEntry
    {
        qint16 h_length = 0;
        QList<QByteArray> h_addr_list;
    };

    virtual ~NetApi() = default;

    // 0 when started; the start-up record is filled in and of no further use.
    virtual int WSAStartup(quint16 version) = 0;
    virtual int WSACleanup() = 0;
    virtual quint32 inet_addr(const QByteArray& text) = 0;
    // Nothing when the name does not resolve, or when the library has not been started.
    virtual std::optional<HostEntry> gethostbyname(const QByteArray& name) = 0;

    virtual EchoHandle IcmpCreateFile() = 0;
    // Sends one echo request and waits for its outcome or the timeout; the outcome, Status
    // included, is written into the reply buffer. Returns the number of replies.
    virtual quint32 IcmpSendEcho(EchoHandle handle, quint32 destination, const QByteArray& data,
                                 char* replyBuffer, quint32 replySize, quint32 timeoutMs) = 0;
    virtual bool IcmpCloseHandle(EchoHandle handle) = 0;

    static NetApi& system();
};

// IP status codes of the echo service.
namespace IpStatus {
inline constexpr qint32 Success = 0;
inline constexpr qint32 DestNetUnreachable = 11002;
inline constexpr qint32 DestHostUnreachable = 11003;
inline constexpr qint32 DestProtUnreachable = 11004;
inline constexpr qint32 DestPortUnreachable = 11005;
inline constexpr qint32 PacketTooBig = 11009;
inline constexpr qint32 ReqTimedOut = 11010;
inline constexpr qint32 BadRoute = 11012;
inline constexpr qint32 TtlExpiredTransit = 11013;
inline constexpr qint32 TtlExpiredReassem = 11014;
inline constexpr qint32 ParamProblem = 11015;
inline constexpr qint32 SourceQuench = 11016;
inline constexpr qint32 GeneralFailure = 11050;
} // namespace IpStatus

} // namespace platform
