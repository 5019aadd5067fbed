#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineFindTextResult;
class QWebEngineView;

// Find in page: a slim bar along the bottom of the view's page, with the text sought, the
// previous and next match, case sensitivity and where the match shown stands among all. Searches
// as the user types; Enter and F3 go to the next match, with Shift to the one before; Esc closes
// the bar and gives the page the focus again. The bar closes and the page loses its marks when
// the page navigates.
class FindBar : public QFrame
{
    Q_OBJECT

public:
    explicit FindBar(QWebEngineView* view);

    // Shows the bar with the focus in its field, the text there selected; with the text given
    // when there is one, searching it.
    void open(const QString& text = QString());
    // Steps to the next match (the one before, backward); opens the bar when nothing is sought.
    void findNext();
    void findPrevious();
    // Hides the bar and gives the page the focus.
    void close();
    // Closes the bar and forgets the search: the field, the count and the marks on the page.
    void dismiss();
    // The engine finds nothing in a page still loading, and a search made then leaves its mark
    // where the next one starts: what the user types meanwhile is searched once the load ends.
    void setPageLoading(bool loading);

    QString statusText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Searches the field's text from the start, as a new search.
    void search();
    void step(bool backward);
    void find(bool backward);
    // Takes the marks off the page.
    void stopFinding();
    void showResult(const QWebEngineFindTextResult& result);
    // Along the bottom of the view, as wide as it.
    void place();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWebEngineView* m_view;
    QLineEdit* m_field;
    QPushButton* m_previous;
    QPushButton* m_next;
    QCheckBox* m_caseSensitive;
    QLabel* m_status;
    // Each search's answer carries its number; an answer to an older one is not shown.
    quint64 m_lastRequest = 0;
    bool m_pageLoading = false;
};
