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
// Desktop notifications: a button that asks for the permission and shows a new reply, whose
// click the page marks (#clicked: 已点击通知); one that closes it; one that opens the page in a
// pop-up. The page says the permission it got (#permission); in a frame it tells its parent
// ("notify:<permission>", shown in #frames). With ask, the page asks and shows at once.
QString notifications(bool ask);
// Pages that do what a page should not do to the user (print or alert on a timer, print five
// times in one click); empty for any other query.
QString unrulyPage(const QString& query);

} // namespace StandinPages
