#pragma once

#include "platform/Shell.h"

#include <QSet>
#include <QStringList>

// Records what the client asks of the shell; files and the outcome of starts are the test's.
class FakeShell final : public platform::Shell
{
public:
    void openDocument(QWidget*, const QString& address) override { opened << address; }
    bool startProgram(const QString& path) override
    {
        started << path;
        return !path.isEmpty() && !failingPrograms.contains(path);
    }
    bool ordinaryFileExists(const QString& path) override { return files.contains(path); }

    QStringList opened;
    QStringList started;
    QSet<QString> files;
    QSet<QString> failingPrograms;
};
