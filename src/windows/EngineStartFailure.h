#pragma once

#include <QStringList>

// Looks for what would keep the web engine from starting (see EngineStartCheck) and, when
// something does, says what and what to do about it on standard error and in a message box, and
// returns false: the client then ends with a failure code instead of the engine ending it
// silently. Needs the application object.
bool engineCanStart(const QStringList& arguments);
