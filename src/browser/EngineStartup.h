#pragma once

#include <QByteArray>

class QWebEnginePage;

// Everything the web engine is started with, decided here and nowhere else: its switches, how
// its views draw, whether its pages are readable to assistive technologies, and which pages
// collect their garbage. The windows call these in order: beforeApplication(), then, with the
// application object, beforeFirstPage(); keepMemoryInBounds() for a page that lives all day.
namespace EngineStartup {

// The switches the engine gets in QTWEBENGINE_CHROMIUM_FLAGS, from what the environment gave:
// first the client's own, each unless it is given already, then everything given, so that
// whoever started the program keeps the last word (the engine takes the last of a repeated
// switch). The client's own are
// - --log-level=3 (when quiet): only the engine's fatal messages on the terminal. Its errors at
//   start ("Failed to send GpuControl.CreateCommandBuffer" while the GPU thread comes up) are
//   transient and resolved by the engine itself, and what matters to the user (a page that cannot
//   load, a renderer that died) the windows show;
// - the build's ENGINE_SWITCHES, by default --js-flags=--expose-gc: the client may ask a page's
//   script engine for a collection (see keepMemoryInBounds).
// Applying it to its own result changes nothing.
QByteArray switchesFor(const QByteArray& given, bool quiet);

// The build's ENGINE_SWITCHES.
QByteArray buildSwitches();

// Before the application object exists: the switches above (quiet unless YF_ENGINE_LOG=1, which
// also brings back the engine's report of its context at every start), and OpenGL contexts shared
// between the views, which the engine needs to be set this early.
void beforeApplication();

// With the application object, before the first page: where OpenGL draws on the processor, the
// views draw without it (see SoftwareScene.h); while an assistive technology is at work, the
// engine builds the pages' accessibility tree, which costs every page time and memory otherwise
// (QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY; a choice made in the environment stays).
void beforeFirstPage(bool assistiveTechnologyActive);

// Lets the page's renderer collect the garbage of the pages left behind (see PageCollector), for
// a window whose pages follow one another all day in the same renderer. Nothing happens when the
// build runs the engine without --expose-gc. The collector goes with the page.
void keepMemoryInBounds(QWebEnginePage* page);

} // namespace EngineStartup
