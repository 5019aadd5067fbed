/*
 * Reports an obstacle to the engine's start on standard error and in a modal message box, then
 * returns false; with no obstacle it returns true at once.
 */
#include "windows/EngineStartFailure.h"

#include "browser/EngineStartCheck.h"
#include "windows/common/Product.h"

#include <QMessageBox>
#include <QStringList>
#include <cstdio>

bool engineCanStart(const QStringList& arguments)
{
    const std::optional<EngineStartCheck::Obstacle> obstacle =
        EngineStartCheck::findObstacle(arguments);
    if (!obstacle)
        return true;
    const QString text =
        u"%1无法启动：%2\n%3"_qs.arg(Product::clientName(), obstacle->reason, obstacle->remedy);
    std::fputs(u"yunfan-client: %1\n"_qs.arg(text).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Critical, Product::applicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(u"EngineStartFailure"_qs);
    // Plain text makes the reason and remedy show as written, even if they hold characters that
    // look like markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}
