#pragma once

#include <QFrame>
#include <QIcon>

class QLabel;

// The main window's status bar: two text panels, each with a picture, of fixed widths that the
// window sets.
class StatusBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int PanelCount = 2;

    explicit StatusBar(QWidget* parent);

    // Panels are numbered from 1. The name says what the picture shows, for a screen reader.
    void setPanelPicture(int panel, const QIcon& picture, const QString& name);
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void setPanelToolTip(int panel, const QString& text);
    void setPanelWidth(int panel, int width);
    int panelWidth(int panel) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePanels();

    struct Panel
    {
        QFrame* frame;
        QLabel* picture;
        QLabel* text;
    };
    Panel& panelAt(int panel) { return m_panels[panel - 1]; }
    const Panel& panelAt(int panel) const { return m_panels[panel - 1]; }

    Panel m_panels[PanelCount];
};
