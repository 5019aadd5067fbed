#include "windows/about/AboutDialog.h"

#include "platform/Shell.h"
#include "windows/about/LinkLabel.h"
#include "windows/about/SeparatorLine.h"
#include "windows/common/ImageList.h"
#include "windows/common/Product.h"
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

int AboutDialog::unitsToPixelsX(double units)
{
    return Twips::toPixels(units * ScaleX);
}

int AboutDialog::unitsToPixelsY(double units)
{
    return Twips::toPixels(units * ScaleY);
}

AboutDialog::AboutDialog(QWidget* owner, const UrlPolicy& policy, ClientPlatform platform)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_launcher(platform.systemInfo, platform.shell, platform.dialogs), m_policy(policy),
      m_shell(platform.shell), m_logo(new QLabel(this)),
      m_okButton(new QPushButton(u"确定"_qs, this)),
      m_sysInfoButton(new QPushButton(u"系统信息(&S)..."_qs, this)), m_copyright(new QLabel(this)),
      m_vendorLink(new LinkLabel(this)), m_separatorLower(new SeparatorLine(this)),
      m_separatorUpper(new SeparatorLine(this)), m_description(new QLabel(this)),
      m_title(new QLabel(this)), m_version(new QLabel(this))
{
    setObjectName(u"frmAbout"_qs);
    m_logo->setObjectName(u"picIcon"_qs);
    m_okButton->setObjectName(u"cmdOK"_qs);
    m_sysInfoButton->setObjectName(u"cmdSysInfo"_qs);
    m_copyright->setObjectName(u"lblDisclaimer"_qs);
    m_vendorLink->setObjectName(u"Label1"_qs);
    m_separatorLower->setObjectName(u"Line2"_qs);
    m_separatorUpper->setObjectName(u"Line1"_qs);
    m_description->setObjectName(u"lblDescription"_qs);
    m_title->setObjectName(u"lblTitle"_qs);
    m_version->setObjectName(u"lblVersion"_qs);

    // The logo inside a one-pixel border, on the window colour; the box takes the picture's size.
    // The logo is 119 x 91 logical pixels, drawn for 1x and 2x (logo@2x.bmp).
    m_logo->setPixmap(
        pictureAtScale(QIcon(u":/images/logo.bmp"_qs), QSize(119, 91), devicePixelRatioF()));
    m_logo->setAccessibleName(u"云帆讯达标志"_qs);
    m_logo->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_logo->setLineWidth(1);
    m_logo->setAutoFillBackground(true);
    m_logo->setBackgroundRole(QPalette::Base);
    m_logo->move(Twips::toPixels(120), Twips::toPixels(120));
    m_logo->adjustSize();

    m_okButton->setGeometry(twipsRect(4080, 2625, 1500, 345));
    m_okButton->setDefault(true);
    m_sysInfoButton->setGeometry(twipsRect(4080, 3075, 1485, 345));
    setTabOrder(m_okButton, m_sysInfoButton);
    // The link comes after the buttons, so that 确定 keeps the focus when the dialog opens.
    setTabOrder(m_sysInfoButton, m_vendorLink);

    // 宋体 9 pt, the Chinese system font, for every text of the dialog; on Linux a Ming face
    // of the same narrow line height stands in, or the texts overflow their places.
    QFont songTi;
    songTi.setFamilies({u"宋体"_qs, u"SimSun"_qs, u"AR PL UMing CN"_qs});
    songTi.setPointSize(9);
    setFont(songTi);
    QFont linkFont = songTi;
    linkFont.setUnderline(true);
    m_vendorLink->setFont(linkFont);
    QPalette linkPalette = m_vendorLink->palette();
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Highlight));
    m_vendorLink->setPalette(linkPalette);
    m_vendorLink->setCursor(QCursor(QPixmap(u":/images/hand.png"_qs), 13, 1));
    // The link is drawn over the copyright line that holds it.
    m_vendorLink->setAutoFillBackground(true);
    m_vendorLink->raise();

    m_copyright->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_description->setWordWrap(true);
    m_title->setGeometry(twipsRect(2160, 240, 3285, 480));
    m_version->setGeometry(twipsRect(2160, 780, 3285, 225));
    for (QLabel* label : {m_description, m_title, m_version})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* black : {m_description, m_title, m_copyright}) {
        QPalette palette = black->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        black->setPalette(palette);
    }

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_sysInfoButton, &QPushButton::clicked, this, &AboutDialog::StartSysInfo);
    connect(m_vendorLink, &LinkLabel::clicked, this, &AboutDialog::openVendorSite);
}

void AboutDialog::Load()
{
    setWindowTitle(u"关于 "_qs + Product::applicationTitle());
    const QSize frame = frameGeometry().size() - geometry().size();
    setFixedSize(QSize(Twips::toPixels(OuterWidth), Twips::toPixels(OuterHeight)) - frame);

    m_version->setText(u"版本 "_qs + Product::fullVersion());
    m_title->setText(Product::applicationTitle());

    m_description->setGeometry(unitsToPixelsX(225), unitsToPixelsY(1160), unitsToPixelsX(4775),
                               unitsToPixelsY(520));
    m_description->setText(
        u"是由"_qs + Product::vendorShortName() +
        u"和中国移动、中国电信、中国联通等运营商合作打造的专业企业短信应用平台"_qs +
        u"\r\n\r\n"_qs + slogan());

    // The copyright line, ending in this year, holds the link to the vendor's site at its start:
    // together they read as one line.
    m_copyright->setGeometry(unitsToPixelsX(225), unitsToPixelsY(2140), unitsToPixelsX(3550),
                             unitsToPixelsY(200));
    m_copyright->setText(u"版权所有 © "_qs + QString::number(QDate::currentDate().year()));

    m_separatorUpper->setDrawMode(SeparatorLine::DrawMode::CopyPen);
    m_separatorUpper->setEnds(unitsToPixelsX(225), unitsToPixelsX(5200), unitsToPixelsY(1730));
    m_separatorLower->setDrawMode(SeparatorLine::DrawMode::Whiteness);
    m_separatorLower->setEnds(unitsToPixelsX(225), unitsToPixelsX(5200), unitsToPixelsY(1740));

    // Its top and height are those of the dialog's design, in twips.
    m_vendorLink->setGeometry(unitsToPixelsX(325), Twips::toPixels(3120), unitsToPixelsX(1500),
                              Twips::toPixels(255));
    m_vendorLink->setText(Product::VendorSiteHost());
    m_vendorLink->setAccessibleDescription(
        u"在浏览器中打开%1网站"_qs.arg(Product::vendorShortName()));

    m_okButton->setFocus();
}

void AboutDialog::openVendorSite()
{
    m_policy.openOutside(m_shell, this, QUrl(u"http://"_qs + Product::VendorSiteHost()));
}
