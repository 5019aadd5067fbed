#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "windows/about/AboutDialog.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QtMath>

// The windows on a scaled screen (QT_SCALE_FACTOR, set by CTest to 1.5 and 2): the sizes stay
// in logical pixels, the pictures come from the drawings for the scale (no enlargement of the
// 1x pictures), and the About dialog's texts fit their places.
class tst_HighDpiGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowKeepsLogicalSize();
    void statusBarPicturesDrawnForTheScale();
    void windowIconHasTheScaledSize();
    void aboutLogoAndTexts();

private:
    ClientFixture f;
    qreal scale = 1;
};

namespace {

// The picture shown is the one drawn for 2x, not an enlargement of the 1x picture.
bool showsDrawingAt2x(const QPixmap& shown, const QString& resource)
{
    const QString at2x = QString(resource).replace(u'.', u"@2x."_qs);
    return shown.toImage().convertToFormat(QImage::Format_ARGB32) ==
           QImage(at2x).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void tst_HighDpiGui::initTestCase()
{
    scale = qApp->devicePixelRatio();
    QVERIFY2(scale > 1, "run with QT_SCALE_FACTOR above 1");
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    f.start();
    QVERIFY(f.logIn());
}

void tst_HighDpiGui::cleanupTestCase()
{
    f.stop();
}

void tst_HighDpiGui::mainWindowKeepsLogicalSize()
{
    QCOMPARE(f.main()->outerSize(), QSize(1024, 768));
    QCOMPARE(f.main()->devicePixelRatio(), scale);
}

void tst_HighDpiGui::statusBarPicturesDrawnForTheScale()
{
    const QStringList pictures = {u":/icons/envelope.png"_qs, u":/icons/handshake.png"_qs};
    for (int panel = 1; panel <= 2; ++panel) {
        auto* frame = f.main()->findChild<QWidget*>(u"Panel%1"_qs.arg(panel));
        QVERIFY(frame);
        const QLabel* picture = frame->findChildren<QLabel*>().value(0);
        QVERIFY(picture && picture->objectName() != u"Text");
        const QPixmap shown = picture->pixmap();
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(16, 16));
        QCOMPARE(shown.devicePixelRatio(), scale);
        if (scale == 2)
            QVERIFY(showsDrawingAt2x(shown, pictures.at(panel - 1)));
    }
}

void tst_HighDpiGui::windowIconHasTheScaledSize()
{
    // A title bar's 16 logical pixels, and the task bar's largest size.
    const int titleBar = qCeil(16 * scale);
    const QList<QSize> sizes = f.main()->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(titleBar, titleBar)));
    QVERIFY(sizes.contains(QSize(256, 256)));
}

void tst_HighDpiGui::aboutLogoAndTexts()
{
    f.main()->findChild<QAction*>(u"mnAbout"_qs)->trigger();
    auto* about = f.main()->findChild<AboutDialog*>();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));

    const QPixmap logo = about->findChild<QLabel*>(u"picIcon"_qs)->pixmap();
    QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(119, 91));
    QCOMPARE(logo.devicePixelRatio(), scale);
    if (scale == 2)
        QVERIFY(showsDrawingAt2x(logo, u":/images/logo.bmp"_qs));

    for (const QLabel* label : about->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        QVERIFY2(needed <= label->height(), qPrintable(label->objectName()));
        if (!label->wordWrap())
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
    }
    about->close();
}

YF_GUI_TEST_MAIN(tst_HighDpiGui)
#include "tst_highdpi_gui.moc"
