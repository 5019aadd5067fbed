#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

// Everything below the folder, hidden files included.
QStringList entriesBelow(const QString& folder);

// Runs a GUI test in a process prepared as the client's, with an empty home folder of its own and
// empty folders of its own for the user's configuration, cache, data and runtime files
// (XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR), and fails when anything has
// been left in them: looked at after the cases, and again once the engine has shut down with the
// application object.
int execWithEmptyHome(int argc, char* argv[],
                      const std::function<std::unique_ptr<QObject>()>& makeTest);

#define YF_GUI_TEST_MAIN_EMPTY_HOME(TestObject)                                                    \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        return execWithEmptyHome(argc, argv, [] { return std::make_unique<TestObject>(); });       \
    }
