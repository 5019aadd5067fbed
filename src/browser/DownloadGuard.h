#pragma once

#include <QHash>
#include <QObject>

class BrowserPage;
class QUrl;

// The browser's "multiple downloads" rule. A page gets one download question without the user's
// input; further downloads from it are refused (noted on standard error, nothing written) until
// the user clicks or types in its view again. A navigation of the page ends what the document
// it leaves still had waiting: until the next document is shown, its downloads need the user's
// input too, and the next document gets its own one question.
class DownloadGuard : public QObject
{
    Q_OBJECT

public:
    explicit DownloadGuard(QObject* parent);

    // Whether the user may be asked now about a download the page started; when so, the page's
    // question is taken.
    [[nodiscard]] bool mayAsk(BrowserPage* page);

    static void reportRefused(const QUrl& url);

private:
    struct PageState
    {
        // The page's count of the user's gestures when its question was last taken.
        quint64 gestures = 0;
        // The page has had its question since the user's last input or its last document.
        bool asked = false;
        // A navigation has started and no new document is shown yet.
        bool leaving = false;
    };

    PageState& stateOf(BrowserPage* page);
    // Takes the page's question.
    static void takeQuestion(BrowserPage* page, PageState& state);

    QHash<BrowserPage*, PageState> m_pages;
};
