#pragma once

#include <QString>

class BrowserPage;

// A server or proxy that wants a user name and password before it answers a page (HTTP
// authentication). Asked over the page's window and modal to the page alone, like the page's own
// dialogs (see PageDialog).
struct SignInRequest
{
    // The page whose request was challenged.
    BrowserPage* page = nullptr;
    // A proxy between the client and the page's server, rather than the server itself.
    bool proxy = false;
    // Who asks: the server's host (with its port when not the scheme's own), or the proxy's
    // "host:port". Shown to the user.
    QString host;
    // The server's own words for what is protected: any text, shown as plain text only.
    QString realm;
    // The connection to whoever asks is not encrypted: the password travels as it was typed.
    bool unencrypted = false;
    // The user name and password given last time for the same host and realm were refused.
    bool refused = false;
    // From the page's second question on: the choice to stop its questions.
    bool offerToStop = false;
};

struct SignInAnswer
{
    // 确定: the user name and password below are to be sent.
    bool accepted = false;
    QString user;
    QString password;
    // The user chose to stop the page's questions.
    bool stopAsking = false;
};
