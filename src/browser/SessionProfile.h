#pragma once

class QObject;
class QWebEngineProfile;

// The one browser profile of the process, shared by every window so that the web
// application's session cookie made at login serves the main window too. It lives in memory
// only: every start of the client begins logged out. It must outlive every page made with it.
QWebEngineProfile* createSessionProfile(QObject* parent);
