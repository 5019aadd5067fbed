#include "windows/ClientStartup.h"

#include "platform/ProcessEnvironment.h"
#include "session/EngineSettings.h"
#include "session/Product.h"
#include "windows/common/Translations.h"

#include <QApplication>

void prepareClientProcess()
{
    platform::keepProcessOffDisk();
    applyEngineSettings();
    useChineseLocale();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void configureClientApplication(QApplication& app)
{
    QApplication::setApplicationName(Product::ClientName());
    QApplication::setApplicationVersion(Product::FullVersion());
    app.setQuitOnLastWindowClosed(false);
    installChineseTranslations(app);
}
