/*
 * Builds service addresses by appending query suffixes to a build-time base address.
 */
#include "session/ServiceAddress.h"

#include "session/ServiceConfig.h"

QString ServiceBaseUrl()
{
    return QStringLiteral("http://" YF_SERVICE_HOST ":8011/");
}

QString pageAddress(QStringView querySuffix)
{
    return ServiceBaseUrl() + querySuffix;
}

QString loginAddress()
{
    return pageAddress(u"?fun=login");
}
