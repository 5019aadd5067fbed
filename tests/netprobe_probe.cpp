// Runs one probe and prints its outcome, for tests that run it inside network namespaces.
//   netprobe-probe ping HOST       PingHost: "true" or "false"
//   netprobe-probe echo HOST       SendEcho: the status code
//   netprobe-probe resolve NAME    HostToIp after starting the socket library
//   netprobe-probe resolve-unstarted NAME
#include "netprobe/DnstoIP.h"
#include "netprobe/SockFuncs.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const std::string command = argv[1];
    const std::string argument = argv[2];
    auto& net = platform::Network::system();
    if (command == "ping") {
        std::cout << (SockFuncs::PingHost(argument) ? "true" : "false") << std::endl;
    } else if (command == "echo") {
        const auto session = net.startSockets();
        if (!session)
            return 1;
        EchoReply reply;
        std::cout << SockFuncs::SendEcho(argument, SockFuncs::EchoPayload, reply) << std::endl;
    } else if (command == "resolve") {
        const auto session = net.startSockets();
        if (!session)
            return 1;
        std::cout << '[' << DnstoIP::HostToIp(argument) << ']' << std::endl;
    } else if (command == "resolve-unstarted") {
        std::cout << '[' << DnstoIP::HostToIp(argument) << ']' << std::endl;
    } else {
        return 2;
    }
    return 0;
}
