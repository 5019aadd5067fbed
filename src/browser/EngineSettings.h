#pragma once

#include <QByteArray>

// The web engine's switches the client runs with, set at build time. By default the script
// engine lets the client ask for a collection (see PageCollector): the service's pages follow one
// another all day in the same renderer, and otherwise the garbage of the pages left behind piles
// up between the engine's own collections.
QByteArray clientEngineSwitches();

// Passes the client's switches to the engine, before any switches already given in the
// environment so that those still win. Must run before the application object is created.
void applyEngineSettings();

// Lets the engine build the pages' accessibility tree, so that a screen reader can read and use
// the pages; it costs every page time and memory, so only while an assistive technology is at
// work. A choice made in the environment stays. Must run before the engine starts.
void applyWebAccessibility(bool assistiveTechnologyActive);
