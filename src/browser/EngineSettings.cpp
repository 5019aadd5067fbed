/*
 * Prepends the build's engine switches to QTWEBENGINE_CHROMIUM_FLAGS and, while an assistive
 * technology is active, turns on the engine's Linux accessibility tree; both only change the
 * environment the engine reads when it starts.
 */
#include "browser/EngineSettings.h"

#include "browser/EngineConfig.h"

#include <QtGlobal>

namespace {

constexpr char SwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
// Set to anything, the engine builds the pages' accessibility tree on Linux; it never does
// otherwise.
constexpr char WebAccessibilityVariable[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";

} // namespace

QByteArray clientEngineSwitches()
{
    return QByteArrayLiteral(YF_ENGINE_SWITCHES);
}

void applyEngineSettings()
{
    const QByteArray given = qgetenv(SwitchesVariable).trimmed();
    const QByteArray ours = clientEngineSwitches();
    if (ours.isEmpty())
        return;
    // Matching ours plus a space keeps a second call from adding them again: with ours "--a" and
    // given "--a --b", nothing changes.
    const QByteArray oursThenMore = QByteArray(ours).append(' ');
    if (given == ours || given.startsWith(oursThenMore))
        return;
    qputenv(SwitchesVariable, given.isEmpty() ? ours : QByteArray(oursThenMore).append(given));
}

void applyWebAccessibility(bool assistiveTechnologyActive)
{
    if (assistiveTechnologyActive && !qEnvironmentVariableIsSet(WebAccessibilityVariable))
        qputenv(WebAccessibilityVariable, "1");
}
