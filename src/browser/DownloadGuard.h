#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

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
        // The view showing the page, and the user's inputs on it when the page's question was
        // last taken.
        QPointer<QWidget> view;
        quint64 inputs = 0;
        // The page has had its question since the user's last input or its last document.
        bool asked = false;
        // A navigation has started and no new document is shown yet.
        bool leaving = false;
    };

    PageState& stateOf(BrowserPage* page);
    // The user's inputs on the page's view since the page's question was last taken.
    static quint64 newInputs(BrowserPage* page, const PageState& state);
    // Takes the page's question.
    static void takeQuestion(BrowserPage* page, PageState& state);

    QHash<BrowserPage*, PageState> m_pages;
};
