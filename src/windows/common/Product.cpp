#include "windows/common/Product.h"

#include "session/ServiceConfig.h"

namespace Product {

QString ApplicationTitle()
{
    return QStringLiteral("云帆讯达");
}

QString ClientName()
{
    return QStringLiteral("云帆讯达客户系统");
}

QString VendorShortName()
{
    return QStringLiteral("澜岳科技");
}

QString VendorSiteHost()
{
    return QStringLiteral(YF_VENDOR_SITE_HOST);
}

QString VendorPhone()
{
    return QStringLiteral(YF_VENDOR_PHONE);
}

QString ShortVersion()
{
    return QString::number(VersionMajor) + u'.' + QString::number(VersionMinor);
}

QString FullVersion()
{
    return ShortVersion() + u'.' + QString::number(VersionRevision);
}

} // namespace Product
