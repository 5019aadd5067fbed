/*
 * Runs find-in-page over a web view from a bar laid along the view's bottom edge. Typing or
 * toggling case calls search(), which stops the engine's current search and starts a forward one.
 * Previous, Next and Enter go through step() to find(), which asks the page and shows the count
 * from its asynchronous answer. Each request and each stop raises m_lastRequest, so a late answer
 * to an earlier search is dropped, and m_pageLoading holds searches back until
 * setPageLoading(false) runs one.
 */
#include "browser/FindBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

FindBar::FindBar(QWebEngineView* view)
    : QFrame(view), m_view(view), m_field(new QLineEdit(this)),
      m_previous(new QPushButton(u"上一个"_qs, this)), m_next(new QPushButton(u"下一个"_qs, this)),
      m_caseSensitive(new QCheckBox(u"区分大小写"_qs, this)), m_status(new QLabel(this))
{
    setObjectName(u"FindBar"_qs);
    setAccessibleName(u"查找栏"_qs);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setFrameShape(QFrame::StyledPanel);

    auto* caption = new QLabel(u"查找："_qs, this);
    caption->setBuddy(m_field);
    m_field->setObjectName(u"FindText"_qs);
    m_field->setAccessibleName(u"查找内容"_qs);
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumWidth(220);
    m_previous->setObjectName(u"FindPrevious"_qs);
    m_previous->setToolTip(u"上一处 (Shift+Enter, Shift+F3)"_qs);
    m_next->setObjectName(u"FindNext"_qs);
    m_next->setToolTip(u"下一处 (Enter, F3)"_qs);
    m_caseSensitive->setObjectName(u"FindCaseSensitive"_qs);
    m_status->setObjectName(u"FindStatus"_qs);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setAccessibleDescription(u"查找结果"_qs);
    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName(u"FindClose"_qs);
    closeButton->setText(u"×"_qs);
    closeButton->setAutoRaise(true);
    closeButton->setAccessibleName(u"关闭查找栏"_qs);
    closeButton->setToolTip(u"关闭查找栏 (Esc)"_qs);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 4, 3);
    layout->addWidget(caption);
    layout->addWidget(m_field);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_caseSensitive);
    layout->addWidget(m_status);
    layout->addStretch();
    layout->addWidget(closeButton);

    connect(m_field, &QLineEdit::textChanged, this, &FindBar::search);
    connect(m_caseSensitive, &QCheckBox::toggled, this, &FindBar::search);
    connect(m_previous, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(m_next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(closeButton, &QToolButton::clicked, this, &FindBar::close);
    // The bar is a child of the view rather than in a layout, so it watches the view's resizes to
    // keep its place along the bottom.
    view->installEventFilter(this);
    hide();
}

// A new text searches through the field's textChanged signal. With no text and the bar already
// shown, nothing is searched again.
void FindBar::open(const QString& text)
{
    // Opened again on the text sought before, the bar searches it again.
    if (!text.isEmpty())
        m_field->setText(text);
    else if (isHidden() && !m_field->text().isEmpty())
        search();
    // The bar is placed before show() so it appears at the view's current bottom; the event filter
    // only moves it while it is visible.
    place();
    raise();
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void FindBar::findNext()
{
    step(false);
}

void FindBar::findPrevious()
{
    step(true);
}

void FindBar::step(bool backward)
{
    if (!isVisible())
        open();
    if (!m_field->text().isEmpty() && !m_pageLoading)
        find(backward);
}

void FindBar::close()
{
    // This is checked before hide(), which would move the focus out of the bar. Only a bar that
    // held the focus hands it back to the view.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    stopFinding();
    m_status->clear();
    if (hadFocus)
        m_view->setFocus(Qt::OtherFocusReason);
}

void FindBar::dismiss()
{
    if (isHidden() && m_field->text().isEmpty())
        return;
    // Without a search of its own: the page that goes is not searched again.
    const QSignalBlocker quiet(m_field);
    // With the signal blocked, clearing the field starts no search, and close() then takes the
    // marks off.
    m_field->clear();
    close();
}

void FindBar::setPageLoading(bool loading)
{
    m_pageLoading = loading;
    // When a load ends and a shown bar has text, that text is searched anew on the finished page.
    if (!loading && isVisible() && !m_field->text().isEmpty())
        search();
}

QString FindBar::statusText() const
{
    return m_status->text();
}

void FindBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        step(event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void FindBar::search()
{
    // The engine takes the same text again as a step to the next match, whatever the case
    // sensitivity asked: a search starts anew from no search.
    stopFinding();
    m_status->clear();
    if (!m_field->text().isEmpty() && !m_pageLoading)
        find(false);
}

void FindBar::find(bool backward)
{
    QWebEnginePage::FindFlags flags;
    if (m_caseSensitive->isChecked())
        flags |= QWebEnginePage::FindCaseSensitively;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    // The answer comes later through the callback. QPointer drops it if the bar was deleted
    // meanwhile, and the number drops it if another find or a stop came after.
    const quint64 request = ++m_lastRequest;
    m_view->page()->findText(
        m_field->text(), flags,
        [bar = QPointer<FindBar>(this), request](const QWebEngineFindTextResult& result) {
            if (bar && request == bar->m_lastRequest)
                bar->showResult(result);
        });
}

void FindBar::stopFinding()
{
    ++m_lastRequest;
    // An empty text ends the engine's search and takes its marks off.
    m_view->page()->findText(QString());
}

void FindBar::showResult(const QWebEngineFindTextResult& result)
{
    // activeMatch counts from one, so the second of five matches reads 第 2 处，共 5 处.
    if (result.numberOfMatches() == 0)
        m_status->setText(u"未找到"_qs);
    else
        m_status->setText(
            u"第 %1 处，共 %2 处"_qs.arg(result.activeMatch()).arg(result.numberOfMatches()));
}

void FindBar::place()
{
    const int height = sizeHint().height();
    // For a view 800 by 600 and a bar whose hint is 32 high, the geometry is x 0, y 568, width
    // 800, height 32.
    setGeometry(0, m_view->height() - height, m_view->width(), height);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize && isVisible())
        place();
    // The event is passed on rather than consumed, so the view still handles its own resize.
    return QFrame::eventFilter(watched, event);
}
