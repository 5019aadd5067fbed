/*
 * Makes a QLabel act as a link. A mouse release over it, and Space or Enter, all go through
 * activate(), which emits clicked(). Focus is drawn as the style's focus rectangle. An
 * accessibility factory gives every LinkLabel an interface with the Link role, whose press action
 * also calls activate().
 */
#include "windows/about/LinkLabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// The label as a link: its text is its name, and pressing it opens it.
class AccessibleLinkLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLinkLabel(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // Only when no accessible name was set does the label's text serve as its name.
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        // Press is listed first, ahead of the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            label()->activate();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* accessibleLinkLabel(const QString&, QObject* object)
{
    // Any other object gets null, so other factories or Qt's defaults can answer for it.
    if (auto* label = qobject_cast<LinkLabel*>(object))
        return new AccessibleLinkLabel(label);
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::TabFocus);
    // Each constructor installs the factory, which serves every LinkLabel.
    QAccessible::installFactory(&accessibleLinkLabel);
}

void LinkLabel::activate()
{
    Q_EMIT clicked();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The release must still be inside the label, so pressing, dragging out and releasing does
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With Ctrl, Shift or Alt held, the key goes on to QLabel; the keypad's Enter carries
        // KeypadModifier and still activates.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            activate();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The focus frame is given the label's own background colour.
    focus.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}
