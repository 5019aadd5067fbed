/*
 * Asks where a download goes, starts it, then follows it in a small tool window. offer reopens the
 * host's save dialog until the user cancels, picks a path that does not exist, or agrees to
 * replace an existing file. It then points the request at that path, accepts it and opens a
 * window. The window redraws its label, progress bar and button on every byte-count or state
 * change, and holds the request weakly.
 */
#include "session/DownloadWindow.h"

#include "session/BrowserHost.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>

namespace {

QString proposedPath(const QWebEngineDownloadRequest* download)
{
    // With no usable download folder the home folder is used, and the engine's suggested file name
    // is joined onto whichever folder was chosen.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(download->suggestedFileName());
}

} // namespace

void DownloadWindow::offer(BrowserHost& host, QWebEngineDownloadRequest* download, QWidget* parent)
{
    QString path = proposedPath(download);
    for (;;) {
        // After a refused replacement the last choice is offered again, so the dialog reopens
        // where the user was.
        path = host.chooseFileToSave(parent, path);
        // An empty path means the user cancelled the dialog, so the download is cancelled.
        if (path.isEmpty()) {
            download->cancel();
            return;
        }
        const QFileInfo target(path);
        if (!target.exists())
            break;
        // A directory of that name, or a No to the question, loops back to the dialog instead of
        // replacing anything.
        if (target.isFile() &&
            host.confirm(parent, u"“%1”已存在。要替换它吗？"_qs.arg(target.fileName()))) {
            // The old file is removed before accepting, so the chosen name is free when the
            // download starts writing.
            QFile::remove(path);
            break;
        }
    }
    const QFileInfo target(path);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    download->accept();

    // The window deletes itself when closed (WA_DeleteOnClose).
    auto* window = new DownloadWindow(download, parent);
    window->show();
}

DownloadWindow::DownloadWindow(QWebEngineDownloadRequest* download, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_download(download), m_state(new QLabel(this)),
      m_progress(new QProgressBar(this)), m_button(new QPushButton(u"取消"_qs, this))
{
    setObjectName(u"DownloadWindow"_qs);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"下载 - "_qs + download->downloadFileName());
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    m_state->setWordWrap(true);
    m_state->setTextFormat(Qt::PlainText);
    layout->addWidget(m_state);
    layout->addWidget(m_progress);
    layout->addWidget(m_button, 0, Qt::AlignRight);

    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            &DownloadWindow::showState);
    connect(download, &QWebEngineDownloadRequest::stateChanged, this, &DownloadWindow::showState);
    // While the download runs the button cancels it; once it has finished in any end state, the
    // button closes the window.
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_download && !m_download->isFinished())
            m_download->cancel();
        else
            close();
    });
    showState();
}

QString DownloadWindow::stateText() const
{
    return m_state->text();
}

void DownloadWindow::showState()
{
    if (!m_download)
        return;
    const QString path =
        QDir(m_download->downloadDirectory()).filePath(m_download->downloadFileName());
    const qint64 total = m_download->totalBytes();
    switch (m_download->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        m_state->setText(u"正在下载 %1"_qs.arg(path));
        // An unknown total gives a 0–0 range, which shows as a busy bar; with 512 of 2048 bytes
        // received the bar shows 25.
        m_progress->setRange(0, total > 0 ? 100 : 0);
        if (total > 0)
            m_progress->setValue(int(m_download->receivedBytes() * 100 / total));
        return;
    case QWebEngineDownloadRequest::DownloadCompleted:
        m_state->setText(u"下载完成：%1"_qs.arg(path));
        m_progress->setRange(0, 100);
        m_progress->setValue(100);
        break;
    case QWebEngineDownloadRequest::DownloadCancelled:
        m_state->setText(u"下载已取消：%1"_qs.arg(path));
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        m_state->setText(u"下载失败：%1（%2）"_qs.arg(path, m_download->interruptReasonString()));
        break;
    }
    // Only the three end states reach this line, because the running states returned above.
    m_button->setText(u"关闭"_qs);
}
