/*
 * Runs a Qt test with HOME and the XDG user folders pointed at new empty folders under a temporary
 * directory, and fails when any entry appears in them. The folders are made and the environment
 * set before prepareClientProcess and QApplication, so everything the client and engine set up
 * sees them. The check runs twice: once while the application lives, and once after it has been
 * destroyed.
 */
#include "EmptyHome.h"

#include "windows/ClientStartup.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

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

// The user's folders of the XDG base directories, each empty and apart, named in the environment.
constexpr std::pair<const char*, const char*> UserFolders[] = {{"HOME", "home"},
                                                               {"XDG_CONFIG_HOME", "config"},
                                                               {"XDG_CACHE_HOME", "cache"},
                                                               {"XDG_DATA_HOME", "data"},
                                                               {"XDG_RUNTIME_DIR", "runtime"}};

bool stillEmpty(const QString& root, const char* when)
{
    QStringList written;
    for (const auto& [variable, folder] : UserFolders)
        written << entriesBelow(QDir(root).filePath(QString::fromLatin1(folder)));
    // An empty list means none of the five folders gained anything.
    if (written.isEmpty())
        return true;
    qCritical("written under the user's folders %s: %s", when, qPrintable(written.join(u", "_qs)));
    return false;
}

} // namespace

int execWithEmptyHome(int argc, char* argv[],
                      const std::function<std::unique_ptr<QObject>()>& makeTest)
{
    QTemporaryDir root;
    // 2 marks a setup failure, kept apart from the 1 set by a failed check.
    if (!root.isValid())
        return 2;
    for (const auto& [variable, folder] : UserFolders) {
        const QString path = QDir(root.path()).filePath(QString::fromLatin1(folder));
        // Only its user may enter the runtime folder; the others are made the same way.
        if (!QDir().mkdir(path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return 2;
        qputenv(variable, path.toLocal8Bit());
    }

    int result = 0;
    {
        // The scope destroys the test object and then the application before the second check, so
        // files written at shutdown are caught.
        prepareClientProcess();
        QApplication app(argc, argv);
        configureClientApplication(app);
        const std::unique_ptr<QObject> test = makeTest();
        result = QTest::qExec(test.get(), argc, argv);
        // A failed check replaces whatever qExec returned with 1.
        if (!stillEmpty(root.path(), "during the tests"))
            result = 1;
    }
    // root still exists here; the temporary directory is removed only when root goes out of scope
    // after this.
    if (!stillEmpty(root.path(), "after the engine shut down"))
        result = 1;
    return result;
}
