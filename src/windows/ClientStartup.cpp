#include "windows/ClientStartup.h"

#include "browser/EngineSettings.h"
#include "platform/AssistiveTechnology.h"
#include "platform/ProcessEnvironment.h"
#include "windows/SoftwareScene.h"
#include "windows/common/Product.h"
#include "windows/common/Translations.h"

#include <QApplication>
#include <QLoggingCategory>

namespace {

// Set to 1, the web engine reports its start (GL type, surface format, switches) and logs
// at its own level on the terminal again, for diagnosis.
constexpr char EngineLogVariable[] = "YF_ENGINE_LOG";
constexpr char EngineSwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
// Only the browser engine's fatal messages: its errors at start ("Failed to send
// GpuControl.CreateCommandBuffer" while the GPU thread comes up) are transient and resolved by
// the engine itself, and what matters to the user (a page that cannot load, a renderer that
// died) the windows show.
constexpr char EngineQuietSwitch[] = "--log-level=3";

// Quiet on a terminal in ordinary use. Qt's own warnings stay on; rules given in
// QT_LOGGING_RULES and switches given in QTWEBENGINE_CHROMIUM_FLAGS still win over these.
void quietEngineLogging()
{
    if (qEnvironmentVariableIntValue(EngineLogVariable) == 1)
        return;
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_qs);
    const QByteArray given = qgetenv(EngineSwitchesVariable);
    if (!given.contains(EngineQuietSwitch))
        qputenv(EngineSwitchesVariable,
                QByteArray(EngineQuietSwitch).append(' ').append(given).trimmed());
}

} // namespace

void prepareClientProcess()
{
    platform::keepProcessOffDisk();
    quietEngineLogging();
    applyEngineSettings();
    useChineseLocale();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void configureClientApplication(QApplication& app)
{
    QApplication::setApplicationName(Product::clientName());
    QApplication::setApplicationVersion(Product::fullVersion());
    // The task bar finds the client's icon and name through its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(YF_DESKTOP_FILE_NAME));
    app.setQuitOnLastWindowClosed(false);
    installChineseTranslations(app);
    drawWithoutSoftwareOpenGl();
    // The engine starts with the first page, after this: the desktop is asked once.
    applyWebAccessibility(platform::assistiveTechnologyActive());
}
