#include "session/ServiceAddress.h"

#include "session/ServiceConfig.h"

QString ServiceBaseUrl()
{
    return QStringLiteral("http://" YF_SERVICE_HOST ":8011/");
}

QString PageAddress(QStringView querySuffix)
{
    return ServiceBaseUrl() + querySuffix;
}

QString LoginUrl()
{
    return PageAddress(u"?fun=login");
}
