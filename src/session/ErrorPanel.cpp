/*
 * A hidden frame laid over its parent with a large title, a detail line and a Retry button.
 * showMessage fills in the texts, stretches the frame over the parent and raises it, and a click
 * on the button is passed on as retryRequested.
 */
#include "session/ErrorPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ErrorPanel::ErrorPanel(QWidget* parent)
    : QFrame(parent), m_title(new QLabel(this)), m_detail(new QLabel(this)),
      m_retry(new QPushButton(u"重试(&R)"_qs, this))
{
    setObjectName(u"ErrorPanel"_qs);
    setAutoFillBackground(true);
    // Filled with the base colour so the browser underneath does not show through.
    setBackgroundRole(QPalette::Base);
    m_retry->setObjectName(u"Retry"_qs);
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_title->setFont(big);
    for (QLabel* label : {m_title, m_detail}) {
        // Plain text, so any markup in an error message is shown as written.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(m_retry, &QPushButton::clicked, this, &ErrorPanel::retryRequested);
    hide();
}

void ErrorPanel::showMessage(const QString& title, const QString& detail)
{
    m_title->setText(title);
    m_detail->setText(detail);
    // Sized to the parent's rectangle each time it is shown, so it needs a parent widget.
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

QString ErrorPanel::title() const
{
    return m_title->text();
}
