#include "browser/EngineStartup.h"

#include "browser/EngineConfig.h"
#include "browser/PageCollector.h"
#include "browser/SoftwareScene.h"

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <QtGlobal>

namespace {

constexpr char SwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
// Set to 1, the engine reports its start (GL type, surface format, switches) and logs at its own
// level on the terminal again, for diagnosis.
constexpr char EngineLogVariable[] = "YF_ENGINE_LOG";
// Set to anything, the engine builds the pages' accessibility tree on Linux; it never does
// otherwise.
constexpr char WebAccessibilityVariable[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
constexpr char QuietSwitch[] = "--log-level=3";
constexpr char CollectionSwitch[] = "--expose-gc";

} // namespace

namespace EngineStartup {

QByteArray buildSwitches()
{
    return QByteArrayLiteral(YF_ENGINE_SWITCHES).simplified();
}

QByteArray switchesFor(const QByteArray& given, bool quiet)
{
    const QList<QByteArray> givenSwitches = given.simplified().split(' ');
    QList<QByteArray> ours;
    if (quiet)
        ours.append(QuietSwitch);
    ours.append(buildSwitches().split(' '));
    QByteArrayList result;
    for (const QByteArray& own : std::as_const(ours)) {
        if (!own.isEmpty() && !givenSwitches.contains(own))
            result.append(own);
    }
    for (const QByteArray& more : givenSwitches) {
        if (!more.isEmpty())
            result.append(more);
    }
    return result.join(' ');
}

void beforeApplication()
{
    const bool quiet = qEnvironmentVariableIntValue(EngineLogVariable) != 1;
    if (quiet)
        QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_qs);
    const QByteArray switches = switchesFor(qgetenv(SwitchesVariable), quiet);
    if (switches.isEmpty())
        qunsetenv(SwitchesVariable);
    else
        qputenv(SwitchesVariable, switches);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void beforeFirstPage(bool assistiveTechnologyActive)
{
    drawWithoutSoftwareOpenGl();
    if (assistiveTechnologyActive && !qEnvironmentVariableIsSet(WebAccessibilityVariable))
        qputenv(WebAccessibilityVariable, "1");
}

void keepMemoryInBounds(QWebEnginePage* page)
{
    if (buildSwitches().contains(CollectionSwitch))
        new PageCollector(page);
}

} // namespace EngineStartup
