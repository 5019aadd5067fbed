#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// Laid over a browser whose page could not be shown: what went wrong, and a Retry button.
class ErrorPanel : public QFrame
{
    Q_OBJECT

public:
    explicit ErrorPanel(QWidget* parent);

    void showMessage(const QString& title, const QString& detail);
    QString title() const;

Q_SIGNALS:
    void retryRequested();

private:
    QLabel* m_title;
    QLabel* m_detail;
    QPushButton* m_retry;
};
