#pragma once

#include <QString>
#include <QStringView>

// Every page of the web application is the base address followed by a fixed query suffix.

// "http://<host>:8011/", the host being fixed at build time.
QString ServiceBaseUrl();

// The base address with the suffix (which starts with '?') put directly behind it, unescaped.
QString pageAddress(QStringView querySuffix);

// The login page; also the one address whose arrival in the main window ends the session.
QString loginAddress();
