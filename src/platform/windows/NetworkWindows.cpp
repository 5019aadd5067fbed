#include "platform/DottedQuad.h"
#include "platform/IpStatus.h"
#include "platform/Network.h"
#include "platform/windows/EchoThrough.h"

#include <vector>

// The order matters: Windows Sockets before <windows.h>, which would otherwise bring in the old
// <winsock.h>; the ICMP library's declarations need the types of all three before them.
// gethostbyname is the Windows Sockets 1.1 call the probe is defined by; MSVC would warn of it
// as old.
// clang-format off
#define _WINSOCK_DEPRECATED_NO_WARNINGS
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

namespace platform {

EchoOutcome echoThrough(void* echoHandle, std::uint32_t address, const std::string& data,
                        std::uint32_t timeoutMs)
{
    EchoOutcome outcome;
    if (!echoHandle || echoHandle == INVALID_HANDLE_VALUE) {
        outcome.status = IpStatus::GeneralFailure;
        return outcome;
    }
    // Room for the native reply record, the echoed data, an ICMP error's 8 bytes, and more.
    std::vector<char> reply(sizeof(ICMP_ECHO_REPLY) + data.size() + 8 + 250, '\0');
    const DWORD replies =
        IcmpSendEcho(echoHandle, address, const_cast<char*>(data.data()), WORD(data.size()),
                     nullptr, reply.data(), DWORD(reply.size()), timeoutMs);
    const auto* record = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.data());
    // Without a reply the record may be untouched; the reason is then the last error.
    outcome.status = replies == 0 && record->Status == 0 ? std::int32_t(GetLastError())
                                                         : std::int32_t(record->Status);
    if (outcome.status == IpStatus::Success && replies == 0)
        outcome.status = IpStatus::GeneralFailure;
    outcome.address = record->Address;
    outcome.roundTripMs = record->RoundTripTime;
    outcome.ttl = record->Options.Ttl;
    if (replies != 0 && outcome.status == IpStatus::Success && record->Data)
        outcome.data.assign(static_cast<const char*>(record->Data), record->DataSize);
    return outcome;
}

namespace {

class WindowsSocketSession final : public SocketSession
{
public:
    ~WindowsSocketSession() override { WSACleanup(); }
};

class WindowsNetwork final : public Network
{
public:
    std::unique_ptr<SocketSession> startSockets() override
    {
        // Windows Sockets 1.1; the start-up record is of no further use.
        WSADATA started{};
        if (WSAStartup(MAKEWORD(1, 1), &started) != 0)
            return nullptr;
        return std::make_unique<WindowsSocketSession>();
    }

    std::optional<std::uint32_t> parseAddress(const std::string& text) override
    {
        return parseDottedQuad(text);
    }

    std::optional<std::vector<std::uint8_t>> resolveHost(const std::string& name) override
    {
        const hostent* entry = gethostbyname(name.c_str());
        if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0])
            return std::nullopt;
        const auto* first = reinterpret_cast<const std::uint8_t*>(entry->h_addr_list[0]);
        return std::vector<std::uint8_t>(first, first + entry->h_length);
    }

    EchoOutcome echo(std::uint32_t address, const std::string& data,
                     std::uint32_t timeoutMs) override
    {
        const HANDLE handle = IcmpCreateFile();
        EchoOutcome outcome = echoThrough(handle, address, data, timeoutMs);
        if (handle && handle != INVALID_HANDLE_VALUE)
            IcmpCloseHandle(handle);
        return outcome;
    }
};

} // namespace

Network& Network::system()
{
    static WindowsNetwork network;
    return network;
}

} // namespace platform
