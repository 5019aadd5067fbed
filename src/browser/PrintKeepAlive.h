#pragma once

class QObject;
class QWebEnginePage;

// The engine fails when a page is deleted while it still lays out a print of it. A page with a
// print under way therefore outlives its view: left behind when the view goes, kept by the
// browser (so that it still goes before the profile), it is deleted once the engine has handed
// back the last print.
namespace PrintKeepAlive {

void begin(QWebEnginePage* page);
// Once the engine has answered; deletes the page when it was left behind.
void end(QWebEnginePage* page);
bool isUnderWay(const QWebEnginePage* page);
// When the page's view goes: true when a print is under way and the page now waits for it,
// owned by keeper.
bool leaveBehind(QWebEnginePage* page, QObject* keeper);

} // namespace PrintKeepAlive
