#pragma once

#include "browser/UrlPolicy.h"
#include "windows/ClientPlatform.h"
#include "windows/about/SystemInfoLauncher.h"

#include <QDialog>

class LinkLabel;
class QLabel;
class QPushButton;
class SeparatorLine;

// The About dialog (object name "frmAbout"): title, version, description, copyright line, logo,
// a link to the vendor's site and a launcher for the system-information tool. Built afresh on
// every opening. Its controls keep the object names of the dialog's form (picIcon, cmdOK,
// cmdSysInfo, Label1, Line1, Line2, lblDescription, lblTitle, lblVersion, lblDisclaimer).
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    // Outer size in twips.
    static constexpr int OuterWidth = 5850;
    static constexpr int OuterHeight = 3980;

    // The link to the vendor's site goes out by policy's rule, which outlives the dialog.
    AboutDialog(QWidget* owner, const UrlPolicy& policy, ClientPlatform platform);

    // Fills in the texts and places the controls; runs once, before the dialog is shown.
    void Load();

    void StartSysInfo() { m_launcher.StartSysInfo(this); }

    // Positions and sizes in the dialog's own units (ScaleX and ScaleY twips each), in pixels.
    static int unitsToPixelsX(double units);
    static int unitsToPixelsY(double units);
    static constexpr double ScaleX = 1.064904;
    static constexpr double ScaleY = 1.448818;

private:
    void openVendorSite();

    SystemInfoLauncher m_launcher;
    const UrlPolicy& m_policy;
    platform::Shell& m_shell;
    QLabel* m_logo;
    QPushButton* m_okButton;
    QPushButton* m_sysInfoButton;
    QLabel* m_copyright;
    LinkLabel* m_vendorLink;
    // The etched separator: the upper line in the line's own colour, the lower one white.
    SeparatorLine* m_separatorLower;
    SeparatorLine* m_separatorUpper;
    QLabel* m_description;
    QLabel* m_title;
    QLabel* m_version;
};
