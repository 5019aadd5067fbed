/*
 * Checks isSoftwareRenderer against renderer strings as graphics drivers report them. Each row
 * pairs a string with whether it names drawing done on the processor, so a string that merely
 * mentions a compiler must still count as a card.
 */
#include "browser/SoftwareScene.h"

#include <QTest>

class tst_SoftwareScene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendererDrawsOnProcessor_data();
    void rendererDrawsOnProcessor();
};

void tst_SoftwareScene::rendererDrawsOnProcessor_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<bool>("software");
    QTest::newRow("Mesa llvmpipe") << u"llvmpipe (LLVM 15.0.6, 256 bits)"_qs << true;
    QTest::newRow("Mesa softpipe") << u"softpipe"_qs << true;
    QTest::newRow("Mesa classic swrast") << u"Software Rasterizer"_qs << true;
    QTest::newRow("SwiftShader behind ANGLE")
        << u"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
           u"SwiftShader driver)"_qs
        << true;
    QTest::newRow("Windows without a driver") << u"GDI Generic"_qs << true;
    QTest::newRow("Windows' basic display") << u"Microsoft Basic Render Driver"_qs << true;
    // Graphics cards whose drivers name the compiler they use: they draw on the card.
    QTest::newRow("AMD card through Mesa")
        << u"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)"_qs
        << false;
    QTest::newRow("Intel card through Mesa")
        << u"Mesa Intel(R) UHD Graphics 620 (KBL GT2)"_qs << false;
    QTest::newRow("NVIDIA card") << u"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2"_qs << false;
    // A string that contains LLVM but names no software rasterizer is still expected to count as a
    // card.
    QTest::newRow("virtual machine's card") << u"SVGA3D; build: RELEASE;  LLVM;"_qs << false;
}

void tst_SoftwareScene::rendererDrawsOnProcessor()
{
    QFETCH(QString, renderer);
    QFETCH(bool, software);
    // Only the returned flag is compared, and the string is passed exactly as written in the row,
    // with its case and punctuation.
    QCOMPARE(isSoftwareRenderer(renderer), software);
}

QTEST_GUILESS_MAIN(tst_SoftwareScene)
#include "tst_softwarescene.moc"
