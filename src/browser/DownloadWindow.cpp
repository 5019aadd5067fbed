/*
 * Carries one download from the choice of a place to its end. offer() asks through the host's
 * dialogs, repeating until the path is new or confirmed for replacement. It then points the engine
 * at a partial file beside the target and creates the window. showState() follows the request's
 * signals and, on completion, renames the partial file over the target; finish() ends the window
 * once and discards leftovers. The destructor and refuseRestart() clean up a download that has not
 * finished.
 */
#include "browser/DownloadWindow.h"

#include "browser/AccessibleRole.h"
#include "browser/BrowserHost.h"
#include "browser/BrowserPage.h"
#include "browser/DownloadTarget.h"

#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <algorithm>

namespace {

QString byteCount(qint64 bytes)
{
    return QLocale(QLocale::Chinese, QLocale::China).formattedDataSize(bytes);
}

} // namespace

DownloadWindow* DownloadWindow::offer(BrowserHost& host, QWebEngineDownloadRequest* download,
                                      BrowserPage* page)
{
    // The request or the page may be gone after any of the host's questions, so both are held by
    // QPointer and checked after each one; cancel() touches the request only if it still exists.
    QPointer<QWebEngineDownloadRequest> guard(download);
    QPointer<BrowserPage> asking(page);
    const auto cancel = [&guard]() -> DownloadWindow* {
        if (guard)
            guard->cancel();
        return nullptr;
    };
    // The host's dialog starts in the folder last used, with this name.
    QString path = DownloadTarget::plainFileName(download->suggestedFileName());
    // A declined replacement, or an existing path that is not a file, leads back to the dialog,
    // starting from the path just chosen.
    for (;;) {
        path = host.chooseFileToSave(asking, path);
        if (path.isEmpty() || !guard || !asking)
            return cancel();
        const QFileInfo target(path);
        if (!target.exists())
            break;
        // The old file stays until the new one is complete.
        const bool replace =
            target.isFile() &&
            host.confirm(asking, u"“%1”已存在。要替换它吗？"_qs.arg(target.fileName()));
        if (!guard || !asking)
            return cancel();
        if (replace)
            break;
    }
    // Without a window of the page there is nowhere to show progress, so the download is
    // cancelled.
    QWidget* parent = PageDialog::windowOf(asking);
    if (!parent)
        return cancel();
    const QString target = QFileInfo(path).absoluteFilePath();
    const QString partial = DownloadTarget::partialPath(target);
    // The directory and the name are set before accept(), while the request is still only
    // requested.
    download->setDownloadDirectory(QFileInfo(partial).absolutePath());
    download->setDownloadFileName(QFileInfo(partial).fileName());
    download->accept();

    auto* window = new DownloadWindow(download, target, partial, parent);
    window->adjustSize();
    window->move(parent->frameGeometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Counts the bytes before writing the failure text, reading the partial file since the first
// attempt has stopped; the discard runs even when the window had already finished.
void DownloadWindow::refuseRestart(QWebEngineDownloadRequest* again)
{
    if (!m_finished) {
        noteReceived();
        finish(u"下载失败：%1（连接中断，已接收 %2）"_qs.arg(m_target, byteCount(m_received)));
    }
    again->cancel();
    DownloadTarget::discard(m_partial);
}

DownloadWindow::DownloadWindow(QWebEngineDownloadRequest* download, const QString& target,
                               const QString& partial, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_download(download), m_target(target), m_partial(partial),
      m_state(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_button(new QPushButton(u"取消"_qs, this))
{
    setObjectName(u"DownloadWindow"_qs);
    setAccessibleRole(staticMetaObject, QAccessible::Window);
    m_progress->setAccessibleName(u"下载进度"_qs);
    // With WA_DeleteOnClose, closing from the button deletes the window and runs the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"下载 - "_qs + QFileInfo(target).fileName());
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    m_state->setWordWrap(true);
    m_state->setTextFormat(Qt::PlainText);
    layout->addWidget(m_state);
    layout->addWidget(m_progress);
    layout->addWidget(m_button, 0, Qt::AlignRight);

    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            &DownloadWindow::showState);
    connect(download, &QWebEngineDownloadRequest::totalBytesChanged, this,
            &DownloadWindow::showState);
    connect(download, &QWebEngineDownloadRequest::stateChanged, this, &DownloadWindow::showState);
    // Without this, a request destroyed before reaching a final state would leave the window
    // showing stale progress.
    connect(download, &QObject::destroyed, this, [this] {
        if (!m_finished)
            finish(u"下载失败：%1（下载已中止）"_qs.arg(m_target));
    });
    // While the download runs, the button cancels it, and the engine's cancelled state then
    // finishes the window; once finished, the button closes the window.
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (!m_finished && m_download)
            m_download->cancel();
        else
            close();
    });
    showState();
}

DownloadWindow::~DownloadWindow()
{
    if (m_finished)
        return;
    if (m_download)
        m_download->cancel();
    DownloadTarget::discard(m_partial);
}

QString DownloadWindow::stateText() const
{
    return m_state->text();
}

void DownloadWindow::showState()
{
    // Ignored once finished, so a later signal cannot overwrite the final text or repeat the
    // rename.
    if (!m_download || m_finished)
        return;
    noteReceived();
    const qint64 received = m_received;
    const qint64 total = m_download->totalBytes();
    switch (m_download->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        m_state->setText(u"正在下载 %1\n已接收 %2%3"_qs.arg(
            m_target, byteCount(received), total > 0 ? u" / "_qs + byteCount(total) : QString()));
        // A range of 0 to 0 makes the bar busy when the total is unknown; otherwise, with 512 of
        // 2048 bytes received, 512 * 100 / 2048 gives 25.
        m_progress->setRange(0, total > 0 ? 100 : 0);
        if (total > 0)
            m_progress->setValue(int(received * 100 / total));
        return;
    case QWebEngineDownloadRequest::DownloadCompleted: {
        QString error;
        if (!DownloadTarget::replaceTarget(m_partial, m_target, &error)) {
            finish(u"下载失败：%1（无法保存文件：%2）"_qs.arg(m_target, error));
            return;
        }
        m_progress->setRange(0, 100);
        m_progress->setValue(100);
        finish(u"下载完成：%1（%2）"_qs.arg(m_target, byteCount(received)));
        return;
    }
    case QWebEngineDownloadRequest::DownloadCancelled:
        finish(u"下载已取消：%1"_qs.arg(m_target));
        return;
    case QWebEngineDownloadRequest::DownloadInterrupted: {
        const QString reason = m_download->interruptReasonString();
        finish(u"下载失败：%1（%2，已接收 %3）"_qs.arg(m_target, reason, byteCount(received)));
        // Not resumed behind the user's back: a failed download is over.
        m_download->cancel();
        return;
    }
    }
}

void DownloadWindow::noteReceived()
{
    // The engine counts nothing once a download has broken off, and may not have said how much
    // had arrived: what it wrote is the count then.
    if (m_download)
        m_received = std::max(m_received, m_download->receivedBytes());
    // Both steps keep the larger value, so the count never falls: 4096 from the engine and 6000 on
    // disk give 6000.
    if (m_download && m_download->state() != QWebEngineDownloadRequest::DownloadInProgress)
        m_received = std::max(m_received, DownloadTarget::partialSize(m_partial));
}

void DownloadWindow::finish(const QString& text)
{
    // Set first, so that signals raised during the steps below return early; after a successful
    // rename, only the engine's .download leftover can remain to be removed.
    m_finished = true;
    DownloadTarget::discard(m_partial);
    m_state->setText(text);
    m_button->setText(u"关闭"_qs);
}
