#include "windows/Client.h"
#include "windows/ClientStartup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    prepareClientProcess();
    QApplication app(argc, argv);
    configureClientApplication(app);

    Client client;
    client.start();
    const int exitCode = QApplication::exec();
    client.shutdown();
    return exitCode;
}
