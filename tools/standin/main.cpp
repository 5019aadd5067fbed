#include "StandinService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Stand-in of the SMS service's web application, on 127.0.0.1:8011."_qs);
    parser.addHelpOption();
    const QCommandLineOption remembered(u"remembered-login"_qs,
                                        u"The login page sends the browser straight on."_qs);
    parser.addOption(remembered);
    const QCommandLineOption delay(u"delay-ms"_qs, u"Answer every request this much later."_qs,
                                   u"ms"_qs, u"0"_qs);
    parser.addOption(delay);
    parser.process(app);

    StandinService service;
    service.setRememberedLogin(parser.isSet(remembered));
    // A value that is not a number turns into 0, which means no delay.
    service.setDelayMs(parser.value(delay).toInt());
    QTextStream out(stdout);
    // The default address and port are used, so a port already taken ends the program with exit
    // code 1.
    if (!service.listen()) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << StandinService::DefaultPort
                            << Qt::endl;
        return 1;
    }
    out << "stand-in service on http://127.0.0.1:" << StandinService::DefaultPort << "/" << Qt::endl
        << "demo account: user " << StandinService::DemoUser << ", password "
        << StandinService::DemoPassword << Qt::endl;
    // Requests are served only while the event loop runs.
    return QCoreApplication::exec();
}
