#include "windows/ClientStartup.h"

#include "browser/EngineStartup.h"
#include "platform/AssistiveTechnology.h"
#include "platform/ProcessEnvironment.h"
#include "windows/common/Product.h"
#include "windows/common/Translations.h"

#include <QApplication>

void prepareClientProcess()
{
    platform::keepProcessOffDisk();
    EngineStartup::beforeApplication();
    useChineseLocale();
}

void configureClientApplication(QApplication& app)
{
    QApplication::setApplicationName(Product::clientName());
    QApplication::setApplicationVersion(Product::fullVersion());
    // The task bar finds the client's icon and name through its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(YF_DESKTOP_FILE_NAME));
    app.setQuitOnLastWindowClosed(false);
    installChineseTranslations(app);
    // The engine starts with the first page, after this: the desktop is asked once.
    EngineStartup::beforeFirstPage(platform::assistiveTechnologyActive());
}
