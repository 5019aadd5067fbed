#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QUrl;

// Laid over a browser whose page could not be shown: what went wrong, a Retry button, and a
// way back to the page shown before.
class ErrorPanel : public QFrame
{
    Q_OBJECT

public:
    explicit ErrorPanel(QWidget* parent);

    void showMessage(const QString& title, const QString& detail);
    // A page that could not be loaded: names its host (the service, when it is the service's
    // page, by its own name) and says why in words, with the engine's code and text as a detail.
    void showLoadFailure(const QUrl& url, bool service, int errorCode, bool httpStatus,
                         const QString& errorString);
    // The page goes through a proxy that wants a user name and password, and none was given.
    void showProxySignInRequired();
    // Whether the panel offers to go back to the page shown before.
    void setBackAvailable(bool available);

    QString title() const;
    QString detail() const;

    // The words for a failed load, by the engine's error code.
    static QString reasonText(int errorCode, bool httpStatus);
    // An outside text (a host, the engine's error text) as it is shown, always as plain text:
    // on one line (control characters and line or paragraph separators become spaces), without
    // the characters that would turn the direction of the panel's own words around it, and at
    // most 200 UTF-16 units long (a longer text ends in "…").
    static QString plainLine(const QString& outside);

Q_SIGNALS:
    void retryRequested();
    void backRequested();

private:
    QLabel* m_title;
    QLabel* m_detail;
    QPushButton* m_retry;
    QPushButton* m_back;
};
