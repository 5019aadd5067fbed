#include "EmptyHome.h"

#include "windows/ClientStartup.h"

#include <QApplication>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

QStringList entriesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

namespace {

bool stillEmpty(const QString& home, const char* when)
{
    const QStringList written = entriesBelow(home);
    if (written.isEmpty())
        return true;
    qCritical("written under the home folder %s: %s", when, qPrintable(written.join(u", "_qs)));
    return false;
}

} // namespace

int execWithEmptyHome(int argc, char* argv[],
                      const std::function<std::unique_ptr<QObject>()>& makeTest)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toLocal8Bit());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qunsetenv(variable);

    int result = 0;
    {
        prepareClientProcess();
        QApplication app(argc, argv);
        configureClientApplication(app);
        const std::unique_ptr<QObject> test = makeTest();
        result = QTest::qExec(test.get(), argc, argv);
        if (!stillEmpty(home.path(), "during the tests"))
            result = 1;
    }
    if (!stillEmpty(home.path(), "after the engine shut down"))
        result = 1;
    return result;
}
