#pragma once

#include <QByteArray>
#include <QString>

// The HTML of the stand-in's pages.
namespace StandinPages {

QByteArray loginPage(const QString& error);
// A page of the web application naming itself, with the navigation and the logout link.
QByteArray appPage(const QString& query, const QString& title, const QString& body);
QByteArray notFoundPage(const QString& query);
// The address book: a long table of 240 contacts, 24 of them in the group 重要客户, with the note
// VIP on 15 and vip on 12 (no other text of the page holds these words).
QString addressBook();
// What a page may ask of the browser: new windows, dialogs, downloads, upload, printing.
QString browserFeatures();
// Pages that do what a page should not do to the user (print or alert on a timer, print five
// times in one click); empty for any other query.
QString unrulyPage(const QString& query);

} // namespace StandinPages
