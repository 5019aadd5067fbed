#pragma once

#include <QPointer>
#include <QWidget>

class BrowserHost;
class BrowserPage;
class QLabel;
class QProgressBar;
class QPushButton;
class QWebEngineDownloadRequest;

// One download: asks where to save it, then shows its progress and how it ended, in a small
// window of its own over the window it came from. The download is written beside its target
// and takes the target's place only when complete, so a cancelled or failed download leaves
// the user's old file as it was and nothing of its own.
class DownloadWindow : public QWidget
{
    Q_OBJECT

public:
    // Asks the user where to save the download (never replacing a file without asking), over
    // the window of the page it came from, and starts it; or cancels it, writing nothing, when
    // the user chose no place or the questions went unanswered (the page navigated, its window
    // closed, the session or the program ended), and returns no window. The engine needs the
    // decision before this returns, so the questions are the page's dialogs (see PageDialog).
    static DownloadWindow* offer(BrowserHost& host, QWebEngineDownloadRequest* download,
                                 BrowserPage* page);

    // The engine started this window's download again on its own after the connection broke:
    // the download has failed, and the new attempt is cancelled.
    void refuseRestart(QWebEngineDownloadRequest* again);

    // A window closed with its download unfinished (its owner went away) ends the download:
    // nothing is left half-written beside the target.
    ~DownloadWindow() override;

    QString stateText() const;
    // Whether the download has ended, whichever way.
    bool isFinished() const { return m_finished; }
    // The bytes received so far (at the end, in all).
    qint64 receivedBytes() const { return m_received; }

private:
    DownloadWindow(QWebEngineDownloadRequest* download, const QString& target,
                   const QString& partial, QWidget* parent);
    void showState();
    // Takes the bytes received so far from the engine, and from the file once it has stopped.
    void noteReceived();
    void finish(const QString& text);

    QPointer<QWebEngineDownloadRequest> m_download;
    QString m_target;
    QString m_partial;
    bool m_finished = false;
    qint64 m_received = 0;
    QLabel* m_state;
    QProgressBar* m_progress;
    QPushButton* m_button;
};
