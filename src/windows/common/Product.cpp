/*
 * Returns the product's names, vendor texts and version strings. Names are fixed literals, the
 * vendor's host and phone come from build-time macros, and versions are built from the header's
 * numbers.
 */
#include "windows/common/Product.h"

#include "windows/ProductConfig.h"

namespace Product {

QString applicationTitle()
{
    return QStringLiteral("云帆讯达");
}

QString clientName()
{
    return QStringLiteral("云帆讯达客户系统");
}

QString vendorShortName()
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

QString shortVersion()
{
    return QString::number(VersionMajor) + u'.' + QString::number(VersionMinor);
}

QString fullVersion()
{
    return shortVersion() + u'.' + QString::number(VersionRevision);
}

} // namespace Product
