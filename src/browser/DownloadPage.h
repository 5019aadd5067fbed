#pragma once

class QWebEngineDownloadRequest;
class QWebEnginePage;

// The page a download was started from, or none when the engine made the download after its
// frame had gone (a page that removes its frames, or leaves, while their answers arrive).
QWebEnginePage* pageOfDownload(const QWebEngineDownloadRequest& download);
