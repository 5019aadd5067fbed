// Runs one probe and prints its outcome, for tests that run it inside network namespaces.
//   netprobe-probe ping HOST       PingHost: "true" or "false"
//   netprobe-probe echo HOST       SendEcho: the status code
//   netprobe-probe resolve NAME    HostToIp after starting the socket library
//   netprobe-probe resolve-unstarted NAME
#include "netprobe/DnstoIP.h"
#include "netprobe/SockFuncs.h"

#include <QTextStream>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString argument = QString::fromLocal8Bit(argv[2]);
    auto& net = platform::NetApi::system();
    QTextStream out(stdout);
    if (command == u"ping") {
        out << (SockFuncs::PingHost(argument) ? "true" : "false") << Qt::endl;
    } else if (command == u"echo") {
        if (net.WSAStartup(257) != 0)
            return 1;
        EchoReply reply;
        out << SockFuncs::SendEcho(argument, SockFuncs::EchoPayload, reply) << Qt::endl;
        net.WSACleanup();
    } else if (command == u"resolve") {
        if (net.WSAStartup(257) != 0)
            return 1;
        out << '[' << DnstoIP::HostToIp(argument) << ']' << Qt::endl;
        net.WSACleanup();
    } else if (command == u"resolve-unstarted") {
        out << '[' << DnstoIP::HostToIp(argument) << ']' << Qt::endl;
    } else {
        return 2;
    }
    return 0;
}
