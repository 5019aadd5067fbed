#include "windows/about/AboutDialog.h"

#include "platform/Shell.h"
#include "windows/common/Product.h"
#include "browser/UrlPolicy.h"
#include "windows/about/LinkLabel.h"
#include "windows/about/SeparatorLine.h"
#include "windows/common/ImageList.h"
#include "windows/common/Twips.h"

#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return {Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width),
            Twips::toPixels(height)};
}

QString slogan()
{
    return u"让每一条短信准时送达每一位客户。"_qs;
}

} // namespace

int frmAbout::unitsToPixelsX(double units)
{
    return Twips::toPixels(units * ScaleX);
}

int frmAbout::unitsToPixelsY(double units)
{
    return Twips::toPixels(units * ScaleY);
}

frmAbout::frmAbout(QWidget* owner, platform::Registry& registry, platform::Shell& shell)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_launcher(registry, shell), m_shell(shell), m_picIcon(new QLabel(this)),
      m_cmdOK(new QPushButton(u"确定"_qs, this)),
      m_cmdSysInfo(new QPushButton(u"系统信息(&S)..."_qs, this)), m_lblDisclaimer(new QLabel(this)),
      m_label1(new LinkLabel(this)), m_line2(new SeparatorLine(this)),
      m_line1(new SeparatorLine(this)), m_lblDescription(new QLabel(this)),
      m_lblTitle(new QLabel(this)), m_lblVersion(new QLabel(this))
{
    setObjectName(u"frmAbout"_qs);
    m_picIcon->setObjectName(u"picIcon"_qs);
    m_cmdOK->setObjectName(u"cmdOK"_qs);
    m_cmdSysInfo->setObjectName(u"cmdSysInfo"_qs);
    m_lblDisclaimer->setObjectName(u"lblDisclaimer"_qs);
    m_label1->setObjectName(u"Label1"_qs);
    m_line2->setObjectName(u"Line2"_qs);
    m_line1->setObjectName(u"Line1"_qs);
    m_lblDescription->setObjectName(u"lblDescription"_qs);
    m_lblTitle->setObjectName(u"lblTitle"_qs);
    m_lblVersion->setObjectName(u"lblVersion"_qs);

    // The logo inside a one-pixel border, on the window colour; the box takes the picture's size.
    // The logo is 119 x 91 logical pixels, drawn for 1x and 2x (logo@2x.bmp).
    m_picIcon->setPixmap(
        pictureAtScale(QIcon(u":/images/logo.bmp"_qs), QSize(119, 91), devicePixelRatioF()));
    m_picIcon->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picIcon->setLineWidth(1);
    m_picIcon->setAutoFillBackground(true);
    m_picIcon->setBackgroundRole(QPalette::Base);
    m_picIcon->move(Twips::toPixels(120), Twips::toPixels(120));
    m_picIcon->adjustSize();

    m_cmdOK->setGeometry(twipsRect(4080, 2625, 1500, 345));
    m_cmdOK->setDefault(true);
    m_cmdSysInfo->setGeometry(twipsRect(4080, 3075, 1485, 345));
    setTabOrder(m_cmdOK, m_cmdSysInfo);

    // 宋体 9 pt, the Chinese system font, for every text of the dialog; on Linux a Ming face
    // of the same narrow line height stands in, or the texts overflow their places.
    QFont songTi;
    songTi.setFamilies({u"宋体"_qs, u"SimSun"_qs, u"AR PL UMing CN"_qs});
    songTi.setPointSize(9);
    setFont(songTi);
    QFont linkFont = songTi;
    linkFont.setUnderline(true);
    m_label1->setFont(linkFont);
    QPalette linkPalette = m_label1->palette();
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Highlight));
    m_label1->setPalette(linkPalette);
    m_label1->setCursor(QCursor(QPixmap(u":/images/hand.png"_qs), 13, 1));
    m_label1->setGeometry(twipsRect(360, 3120, 2535, 255));
    // The link is drawn over the copyright line that holds it.
    m_label1->setAutoFillBackground(true);
    m_label1->raise();

    m_lblDisclaimer->setGeometry(twipsRect(255, 2625, 3630, 225));
    m_lblDisclaimer->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_lblDescription->setGeometry(twipsRect(240, 1680, 5085, 690));
    m_lblDescription->setWordWrap(true);
    m_lblTitle->setGeometry(twipsRect(2160, 240, 3285, 480));
    m_lblVersion->setGeometry(twipsRect(2160, 780, 3285, 225));
    for (QLabel* label : {m_lblDescription, m_lblTitle, m_lblVersion})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* black : {m_lblDescription, m_lblTitle, m_lblDisclaimer}) {
        QPalette palette = black->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        black->setPalette(palette);
    }
    m_line1->setEnds(Twips::toPixels(240), Twips::toPixels(5520), Twips::toPixels(2520));
    m_line1->setDrawMode(SeparatorLine::DrawMode::Whiteness);
    m_line2->setEnds(Twips::toPixels(240), Twips::toPixels(5520), Twips::toPixels(2520));

    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    connect(m_label1, &LinkLabel::clicked, this, &frmAbout::openVendorSite);
}

void frmAbout::Load()
{
    setWindowTitle(u"关于 "_qs + Product::ApplicationTitle());
    const QSize frame = frameGeometry().size() - geometry().size();
    setFixedSize(QSize(Twips::toPixels(OuterWidth), Twips::toPixels(OuterHeight)) - frame);

    m_lblVersion->setText(u"版本 "_qs + Product::FullVersion());
    m_lblTitle->setText(Product::ApplicationTitle());

    m_lblDescription->setGeometry(unitsToPixelsX(225), unitsToPixelsY(1160), unitsToPixelsX(4775),
                                  unitsToPixelsY(520));
    m_lblDescription->setText(
        u"是由"_qs + Product::VendorShortName() +
        u"和中国移动、中国电信、中国联通等运营商合作打造的专业企业短信应用平台"_qs +
        u"\r\n\r\n"_qs + slogan());

    // The copyright line, ending in this year, holds the link to the vendor's site at its start:
    // together they read as one line.
    m_lblDisclaimer->setGeometry(unitsToPixelsX(225), unitsToPixelsY(2140), unitsToPixelsX(3550),
                                 unitsToPixelsY(200));
    m_lblDisclaimer->setText(u"版权所有 © "_qs + QString::number(QDate::currentDate().year()));

    m_line1->setDrawMode(SeparatorLine::DrawMode::CopyPen);
    m_line1->setEnds(unitsToPixelsX(225), unitsToPixelsX(5200), unitsToPixelsY(1730));
    m_line2->setDrawMode(SeparatorLine::DrawMode::Whiteness);
    m_line2->setEnds(unitsToPixelsX(225), unitsToPixelsX(5200), unitsToPixelsY(1740));

    m_label1->setGeometry(unitsToPixelsX(325), m_label1->y(), unitsToPixelsX(1500),
                          m_label1->height());
    m_label1->setText(Product::VendorSiteHost());

    m_cmdOK->setFocus();
}

void frmAbout::openVendorSite()
{
    UrlPolicy::openOutside(m_shell, this, QUrl(u"http://"_qs + Product::VendorSiteHost()));
}
