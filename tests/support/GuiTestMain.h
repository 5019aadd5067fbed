#pragma once

#include "windows/ClientStartup.h"

#include <QApplication>
#include <QTest>

// A test main that prepares the process and the application exactly as the client does.
#define YF_GUI_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        prepareClientProcess();                                                                    \
        QApplication app(argc, argv);                                                              \
        configureClientApplication(app);                                                           \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
