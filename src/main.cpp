/*
 * Runs the client: command-line answers come first, process preparation happens before the
 * application object exists, and the engine check runs before the event loop starts.
 */
#include "windows/Client.h"
#include "windows/ClientStartup.h"
#include "windows/CommandLine.h"
#include "windows/EngineStartFailure.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    prepareClientProcess();
    QApplication app(argc, argv);
    configureClientApplication(app);
    if (!engineCanStart(QApplication::arguments()))
        return EXIT_FAILURE;

    Client client;
    client.start();
    const int exitCode = QApplication::exec();
    // Shutdown runs only after the event loop has returned, and the loop's exit code is kept and
    // returned.
    client.shutdown();
    return exitCode;
}
