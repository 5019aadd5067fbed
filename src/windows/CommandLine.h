#pragma once

#include <optional>

// The client's two options, answered before anything else is made, without a display:
// --version (and the versions of Qt and of the web engine) and --help (-h). Any other argument
// is left to Qt and otherwise ignored.
//
// Returns the exit code when an option was answered, and nothing when the client is to start.
std::optional<int> answerCommandLine(int argc, char* argv[]);
