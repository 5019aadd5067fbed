#pragma once

#include <QString>

// Names, version and vendor texts the windows show.
namespace Product {

inline constexpr int VersionMajor = 2;
inline constexpr int VersionMinor = 8;
inline constexpr int VersionRevision = 53;

// "云帆讯达": caption source of the About dialog and title of every message box.
QString applicationTitle();
// "云帆讯达客户系统": how the client presents itself in its window titles.
QString clientName();
QString vendorShortName();
// The vendor's site, a host name without scheme, and telephone number: set at build time.
QString VendorSiteHost();
QString VendorPhone();

// "2.8" and "2.8.53", plain decimal numbers.
QString shortVersion();
QString fullVersion();

} // namespace Product
