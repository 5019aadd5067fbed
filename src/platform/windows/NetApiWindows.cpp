/*
 * Passes the network interface's calls straight to Windows Sockets and the ICMP library,
 * converting between Qt byte arrays and native records; system() returns one instance shared by
 * the process. WSAStartup comes before name lookups, and IcmpCreateFile's handle is what
 * IcmpSendEcho and IcmpCloseHandle take.
 */
#include "platform/EchoReplyRecord.h"
#include "platform/NetApi.h"

#include <icmpapi.h>
#include <iphlpapi.h>
#include <windows.h>
#include <winsock2.h>

namespace platform {
namespace {

class WindowsNetApi final : public NetApi
{
public:
    int WSAStartup(quint16 version) override
    {
        WSADATA data{};
        // The start-up record is discarded; zero means success, anything else is the error code.
        return ::WSAStartup(version, &data);
    }

    int WSACleanup() override { return ::WSACleanup(); }

    quint32 inet_addr(const QByteArray& text) override { return ::inet_addr(text.constData()); }

    std::optional<HostEntry> gethostbyname(const QByteArray& name) override
    {
        const hostent* entry = ::gethostbyname(name.constData());
        // No entry and an empty address list both count as not found.
        if (!entry || !entry->h_addr_list[0])
            return std::nullopt;
        HostEntry host;
        host.h_length = entry->h_length;
        // The host record belongs to Windows Sockets and is reused by the next lookup, so each
        // address is copied out at h_length bytes.
        for (char** address = entry->h_addr_list; *address; ++address)
            host.h_addr_list.append(QByteArray(*address, entry->h_length));
        return host;
    }

    EchoHandle IcmpCreateFile() override
    {
        return reinterpret_cast<EchoHandle>(::IcmpCreateFile());
    }

    quint32 IcmpSendEcho(EchoHandle handle, quint32 destination, const QByteArray& data,
                         char* replyBuffer, quint32 replySize, quint32 timeoutMs) override
    {
        // The native record has pointers of the build's width; the caller's record is the 32-bit
        // form, so the outcome is copied over field by field.
        QByteArray native(int(sizeof(ICMP_ECHO_REPLY)) + data.size() + 8 + 250, '\0');
        const DWORD replies = ::IcmpSendEcho(
            reinterpret_cast<HANDLE>(handle), destination, const_cast<char*>(data.constData()),
            WORD(data.size()), nullptr, native.data(), DWORD(native.size()), timeoutMs);
        const auto* reply = reinterpret_cast<const ICMP_ECHO_REPLY*>(native.constData());
        // Zero replies with a status still zero means the reason is only in the last error.
        const qint32 status =
            replies == 0 && reply->Status == 0 ? qint32(GetLastError()) : qint32(reply->Status);
        const QByteArray echoed =
            replies ? QByteArray(static_cast<const char*>(reply->Data), reply->DataSize)
                    : QByteArray();
        // Address, time and TTL come from the native record even without a reply; echoed data only
        // with one.
        writeEchoReply(replyBuffer, replySize, reply->Address, status, reply->RoundTripTime,
                       reply->Options.Ttl, echoed);
        return replies;
    }

    bool IcmpCloseHandle(EchoHandle handle) override
    {
        return ::IcmpCloseHandle(reinterpret_cast<HANDLE>(handle));
    }
};

} // namespace

NetApi& NetApi::system()
{
    static WindowsNetApi api;
    return api;
}

} // namespace platform
