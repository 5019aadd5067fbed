#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "StandinDownloads.h"
#include "browser/Browser.h"
#include "browser/BrowserView.h"
#include "browser/DownloadTarget.h"
#include "browser/DownloadWindow.h"
#include "session/ServiceAddress.h"
#include "windows/main/MainWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>

namespace {

// A user at the real save dialogs: notes the name each proposes, and saves under that name in
// the folder given; or, with an act, does that instead. The dialogs wait in loops of their own, so
// the user acts from here.
class Saver : public QObject
{
public:
    using Act = std::function<void(QFileDialog* dialog)>;

    explicit Saver(const QString& folder, Act act = {}) : m_folder(folder), m_act(std::move(act))
    {
        connect(&m_eyes, &QTimer::timeout, this, &Saver::look);
        m_eyes.start(10);
    }

    // The names proposed, one for each dialog seen.
    QStringList proposed;
    QList<QPointer<QFileDialog>> dialogs;

private:
    void look()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            auto* name = dialog ? dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs) : nullptr;
            if (!name || !dialog->isVisible() || dialogs.contains(dialog))
                continue;
            dialogs.append(dialog);
            proposed.append(name->text());
            if (m_act) {
                m_act(dialog);
                continue;
            }
            // Typed into the name box as a user does (see tst_nodiskwrites_gui).
            name->setText(QDir(m_folder).filePath(name->text()));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    }

    QString m_folder;
    Act m_act;
    QTimer m_eyes;
};

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Downloads a page can start, as the user meets them: names that try the save dialog and the
// file system, downloads started with no click, downloads that break off.
class tst_DownloadsGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void hostileNamesSaveAsPlainNames_data();
    void hostileNamesSaveAsPlainNames();
    void pageWithoutClickGetsOneQuestion();
    void brokenDownloadCountsWhatArrived();
    void framesGoneBeforeTheirDownloads();

private:
    BrowserView* view() const { return f.main()->browserView(); }
    [[nodiscard]] bool open(const QString& query);
    QList<DownloadWindow*> downloadWindows() const;

    ClientFixture f;
};

void tst_DownloadsGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
}

void tst_DownloadsGui::init()
{
    f.start();
    QVERIFY(f.logIn());
}

void tst_DownloadsGui::cleanup()
{
    f.dialogs.save = {};
    for (DownloadWindow* window : downloadWindows())
        delete window;
    f.stop();
}

bool tst_DownloadsGui::open(const QString& query)
{
    const QString address = pageAddress(QString(u'?' + query));
    view()->Navigate(address);
    return ClientFixture::waitForDocument(view(), address);
}

QList<DownloadWindow*> tst_DownloadsGui::downloadWindows() const
{
    QList<DownloadWindow*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* download = qobject_cast<DownloadWindow*>(window))
            found << download;
    }
    return found;
}

void tst_DownloadsGui::hostileNamesSaveAsPlainNames_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");
    QTest::newRow("fifty emoji, past the length limit")
        << u"emoji"_qs << u"a"_qs + u"😀"_qs.repeated(48) + u".txt"_qs;
    QTest::newRow("direction override") << u"override"_qs << u"reportfdp.desktop"_qs;
}

// The save dialog proposes a name that shows what it is, cut between characters; the download
// is saved under it, and nothing else is left in the folder.
void tst_DownloadsGui::hostileNamesSaveAsPlainNames()
{
    QFETCH(QString, link);
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(open(u"ac=downloads"_qs));
    Saver user(folder.path());
    QVERIFY(ClientFixture::clickElement(view(), link, Qt::LeftButton,
                                        ClientFixture::PageAfterClick::Busy));
    YF_TRY_VERIFY(!downloadWindows().isEmpty());
    QCOMPARE(user.proposed, QStringList{name});
    DownloadWindow* window = downloadWindows().first();
    YF_TRY_VERIFY(window->isFinished());
    QVERIFY2(window->stateText().startsWith(u"下载完成"_qs), qPrintable(window->stateText()));
    YF_TRY_COMPARE(entries(folder.path()), QStringList{name});
}

// Fifty frames each start a download with no click: one question, the rest refused and nothing
// of them written, until the user clicks in the page.
void tst_DownloadsGui::pageWithoutClickGetsOneQuestion()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QSignalSpy requested(f.client().browser().profile(), &QWebEngineProfile::downloadRequested);
    QStringList asked;
    f.dialogs.save = [&](const QString& path) {
        asked << QFileInfo(path).fileName();
        return QDir(folder.path()).filePath(QFileInfo(path).fileName());
    };
    QVERIFY(open(u"ac=download_frames"_qs));
    YF_TRY_COMPARE(requested.size(), StandinDownloads::FrameCount);
    QCOMPARE(asked.size(), 1);
    YF_TRY_VERIFY(!downloadWindows().isEmpty() && downloadWindows().first()->isFinished());
    QCOMPARE(entries(folder.path()), asked);

    QVERIFY(ClientFixture::clickElement(view(), u"clicked"_qs, Qt::LeftButton,
                                        ClientFixture::PageAfterClick::Busy));
    YF_TRY_COMPARE(asked.size(), 2);
    QCOMPARE(asked.last(), u"frame-clicked.txt"_qs);
    YF_TRY_VERIFY(QFileInfo::exists(QDir(folder.path()).filePath(asked.last())));
    QCOMPARE(requested.size(), StandinDownloads::FrameCount + 1);
}

// Frames taken away while their downloads' answers arrive: a download whose frame has gone has
// nobody to ask, and is refused; the client goes on.
void tst_DownloadsGui::framesGoneBeforeTheirDownloads()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    f.dialogs.save = [&](const QString& path) {
        return QDir(folder.path()).filePath(QFileInfo(path).fileName());
    };
    QSignalSpy requested(f.client().browser().profile(), &QWebEngineProfile::downloadRequested);
    view()->Navigate(pageAddress(u"?ac=download_churn"_qs));
    YF_TRY_COMPARE(view()->title(), u"churned"_qs);
    // The engine may make the downloads well after the frames have gone.
    YF_TRY_VERIFY(!requested.isEmpty());
    // At most the one question the page had without a click.
    QVERIFY(entries(folder.path()).size() <= 1);
    QVERIFY(open(u"ac=downloads"_qs));
}

// A download the service breaks off after 200 kB says how much had arrived.
void tst_DownloadsGui::brokenDownloadCountsWhatArrived()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(open(u"ac=browser"_qs));
    f.dialogs.save = [&](const QString& path) {
        return QDir(folder.path()).filePath(QFileInfo(path).fileName());
    };
    QVERIFY(ClientFixture::clickElement(view(), u"broken"_qs));
    YF_TRY_VERIFY(!downloadWindows().isEmpty() && downloadWindows().first()->isFinished());
    DownloadWindow* window = downloadWindows().first();
    QVERIFY2(window->stateText().startsWith(u"下载失败"_qs), qPrintable(window->stateText()));
    QCOMPARE(window->receivedBytes(), StandinService::PartialDownloadSent);
    QVERIFY2(
        window->stateText().contains(QLocale(QLocale::Chinese, QLocale::China)
                                         .formattedDataSize(StandinService::PartialDownloadSent)),
        qPrintable(window->stateText()));
    YF_TRY_COMPARE(entries(folder.path()), QStringList());
}

YF_GUI_TEST_MAIN(tst_DownloadsGui)
#include "tst_downloads_gui.moc"
