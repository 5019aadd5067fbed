/*
 * Lays out the status bar's panels as plain child frames set side by side by placePanels, not by a
 * layout. Each frame keeps the width last given by setPanelWidth and takes the bar's full height.
 * The panel numbers 1 to PanelCount index m_panels through panelAt.
 */
#include "windows/main/StatusBar.h"

#include "browser/AccessibleRole.h"
#include "windows/common/ImageList.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(QWidget* parent) : QFrame(parent)
{
    setAccessibleRole(staticMetaObject, QAccessible::StatusBar);
    setAccessibleName(u"状态栏"_qs);
    for (int i = 0; i < PanelCount; ++i) {
        auto* frame = new QFrame(this);
        frame->setObjectName(u"Panel%1"_qs.arg(i + 1));
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* layout = new QHBoxLayout(frame);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(3);
        auto* picture = new QLabel(frame);
        // The picture takes 16 by 16 and the text, stretched with factor 1, takes the rest of the
        // panel.
        picture->setFixedSize(16, 16);
        auto* text = new QLabel(frame);
        text->setObjectName(u"Text"_qs);
        text->setTextFormat(Qt::PlainText);
        layout->addWidget(picture);
        layout->addWidget(text, 1);
        m_panels[i] = {frame, picture, text};
    }
}

void StatusBar::setPanelPicture(int panel, const QIcon& picture, const QString& name)
{
    panelAt(panel).picture->setAccessibleName(name);
    // 16 logical pixels, from the drawing for the screen's scale (the pictures come at 1x and 2x).
    QLabel* label = panelAt(panel).picture;
    // The label's own size and device pixel ratio choose the drawing.
    label->setPixmap(pictureAtScale(picture, label->size(), label->devicePixelRatioF()));
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    panelAt(panel).text->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    return panelAt(panel).text->text();
}

void StatusBar::setPanelToolTip(int panel, const QString& text)
{
    panelAt(panel).frame->setToolTip(text);
}

void StatusBar::setPanelWidth(int panel, int width)
{
    // Only the width is kept; placePanels then moves each panel after the one before it. Widths of
    // 100 and 200 put panel 2 at x 100.
    panelAt(panel).frame->resize(width, height());
    placePanels();
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Keeps each panel as tall as the bar when the bar's height changes.
    placePanels();
}

void StatusBar::placePanels()
{
    int x = 0;
    for (Panel& panel : m_panels) {
        // The left edge is the sum of the widths of the panels before it.
        panel.frame->setGeometry(x, 0, panel.frame->width(), height());
        x += panel.frame->width();
    }
}

int StatusBar::panelWidth(int panel) const
{
    return panelAt(panel).frame->width();
}
