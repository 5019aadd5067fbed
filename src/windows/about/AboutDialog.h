#pragma once

#include "windows/about/SystemInfoLauncher.h"

#include <QDialog>

class LinkLabel;
class QLabel;
class QPushButton;
class SeparatorLine;
namespace platform {
class Registry;
class Shell;
} // namespace platform

// The About dialog: title, version, description, copyright line, logo, a link to the vendor's
// site and a launcher for the system-information tool. Built afresh on every opening.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    // Outer size in twips.
    static constexpr int OuterWidth = 5850;
    static constexpr int OuterHeight = 3980;

    frmAbout(QWidget* owner, platform::Registry& registry, platform::Shell& shell);

    // Fills in the texts and places the controls; runs once, before the dialog is shown.
    void Load();

    void StartSysInfo() { m_launcher.StartSysInfo(this); }
    bool GetKeyValue(qint32 KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                     QString& KeyVal)
    {
        return m_launcher.GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
    }

    // Positions and sizes in the dialog's own units (ScaleX and ScaleY twips each), in pixels.
    static int unitsToPixelsX(double units);
    static int unitsToPixelsY(double units);
    static constexpr double ScaleX = 1.064904;
    static constexpr double ScaleY = 1.448818;

private:
    void openVendorSite();

    SystemInfoLauncher m_launcher;
    platform::Shell& m_shell;
    QLabel* m_picIcon;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdSysInfo;
    QLabel* m_lblDisclaimer;
    LinkLabel* m_label1;
    SeparatorLine* m_line2;
    SeparatorLine* m_line1;
    QLabel* m_lblDescription;
    QLabel* m_lblTitle;
    QLabel* m_lblVersion;
};
