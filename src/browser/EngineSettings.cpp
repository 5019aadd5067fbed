#include "browser/EngineSettings.h"

#include "browser/EngineConfig.h"

#include <QtGlobal>

namespace {

constexpr char SwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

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
    const QByteArray oursThenMore = QByteArray(ours).append(' ');
    if (given == ours || given.startsWith(oursThenMore))
        return;
    qputenv(SwitchesVariable, given.isEmpty() ? ours : QByteArray(oursThenMore).append(given));
}
