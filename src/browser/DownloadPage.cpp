#include "browser/DownloadPage.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define YF_DOWNLOAD_PAGE_CHECKED 1
#endif

namespace {

#ifdef YF_DOWNLOAD_PAGE_CHECKED

// Qt 6.4's QWebEngineDownloadRequest::page() calls through the request's page client without
// looking whether it has one, and it has none when the download's frame was gone by the time the
// engine made the download: the client would crash. Whether there is one is kept in the
// request's private part, whose members are these in Qt 6.4 (Debian's 6.4.2 headers). The
// request's own identity, read through the public calls, must match before the page client is
// trusted; when it does not, the download counts as having no page.
struct RequestPrivatePart
{
    bool downloadFinished;
    quint32 downloadId;
    qint64 startTime;
    QWebEngineDownloadRequest::DownloadState downloadState;
    QWebEngineDownloadRequest::SavePageFormat savePageFormat;
    QWebEngineDownloadRequest::DownloadInterruptReason interruptReason;
    QString downloadPath;
    QUrl downloadUrl;
    QString mimeType;
    bool downloadPaused;
    QString suggestedFileName;
    QString downloadDirectory;
    QString downloadFileName;
    bool isCustomFileName;
    qint64 totalBytes;
    qint64 receivedBytes;
    bool isSavePageDownload;
    const QWebEngineDownloadRequest* request;
    QPointer<QObject> profile;
    const void* pageClient;
};

// Reaches the request's private part through the pointer Qt keeps for its subclasses.
struct RequestAccess : QWebEngineDownloadRequest
{
    static const RequestPrivatePart* privatePart(const QWebEngineDownloadRequest& download)
    {
        const void* part = (download.*&RequestAccess::d_ptr).data();
        return static_cast<const RequestPrivatePart*>(part);
    }
};

bool hasPageClient(const QWebEngineDownloadRequest& download)
{
    const RequestPrivatePart* part = RequestAccess::privatePart(download);
    if (!part || part->request != &download || part->downloadId != download.id() ||
        part->downloadUrl != download.url())
        return false;
    return part->pageClient != nullptr;
}

#else

bool hasPageClient(const QWebEngineDownloadRequest&)
{
    return true;
}

#endif

} // namespace

QWebEnginePage* pageOfDownload(const QWebEngineDownloadRequest& download)
{
    return hasPageClient(download) ? download.page() : nullptr;
}
