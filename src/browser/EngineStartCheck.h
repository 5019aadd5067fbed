#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What keeps the web engine from starting, looked for before it starts: the engine ends the
// process on these by itself, with its reason only in its own log (run as root with its sandbox
// on), or with an abort (its helper program missing).
namespace EngineStartCheck {

struct Obstacle
{
    // What is wrong, and what the user can do about it, in Chinese.
    QString reason;
    QString remedy;
};

// The engine's helper program, where the engine looks for it: the file QTWEBENGINEPROCESS_PATH
// names, else Qt's folder of helper programs, else the client's own folder.
QString helperProgram();

// Whether the engine will run without its sandbox: QTWEBENGINE_DISABLE_SANDBOX set, or
// --no-sandbox among the engine's switches (QTWEBENGINE_CHROMIUM_FLAGS, or the client's
// arguments after --webEngineArgs).
bool sandboxDisabled(const QStringList& arguments);

// The first obstacle found; none when the engine can be started. Needs the application object.
std::optional<Obstacle> findObstacle(const QStringList& arguments);

} // namespace EngineStartCheck
