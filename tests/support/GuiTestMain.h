#pragma once

#include "windows/ClientStartup.h"

#include <QApplication>
#include <QTest>
#include <unistd.h>

// The web engine will not start as root with its sandbox on, and CI runs the tests as root. The
// client itself never turns the sandbox off.
inline void allowEngineAsRoot()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// A test main that prepares the process and the application exactly as the client does.
#define YF_GUI_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        allowEngineAsRoot();                                                                       \
        prepareClientProcess();                                                                    \
        QApplication app(argc, argv);                                                              \
        configureClientApplication(app);                                                           \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
