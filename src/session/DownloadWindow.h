#pragma once

#include <QPointer>
#include <QWidget>

class BrowserHost;
class QLabel;
class QProgressBar;
class QPushButton;
class QWebEngineDownloadRequest;

// One download: asks where to save it, then shows its progress and how it ended, in a small
// window of its own beside the window it came from.
class DownloadWindow : public QWidget
{
    Q_OBJECT

public:
    // Asks the user where to save the download (never replacing a file without asking) and
    // starts it, or cancels it when the user chose no place.
    static void offer(BrowserHost& host, QWebEngineDownloadRequest* download, QWidget* parent);

    QString stateText() const;

private:
    DownloadWindow(QWebEngineDownloadRequest* download, QWidget* parent);
    void showState();

    QPointer<QWebEngineDownloadRequest> m_download;
    QLabel* m_state;
    QProgressBar* m_progress;
    QPushButton* m_button;
};
