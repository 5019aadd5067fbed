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
    return QApplication::exec();
}
