#include "ClientFixture.h"
#include "EmptyHome.h"
#include "browser/BrowserView.h"
#include "session/ServiceAddress.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// A whole session (login, page commands, a download and an upload through the real file
// dialogs, logout, exit) leaves an empty home folder empty.
class tst_NoDiskWritesGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void wholeSessionWritesNothing();

private:
    // Answers the next file dialog with the path, as a user choosing it; notes the folder the
    // dialog started in.
    void answerFileDialog(const QString& path, QString* startedIn = nullptr);
    void downloadAndUploadWithRealDialogs();
    // What a page may keep (local storage, a database, a cache) and a sound it plays.
    void pageStorageAndSound();

    ClientFixture f;
};

void tst_NoDiskWritesGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QCOMPARE(entriesBelow(QDir::homePath()), QStringList());
}

void tst_NoDiskWritesGui::wholeSessionWritesNothing()
{
    f.start();
    QVERIFY(f.logIn());
    const std::pair<const char*, const char16_t*> commands[] = {
        {"mnImport", u"?ac=import"},
        {"mnCardIO", u"?ac=card_io&fun=export"},
        {"mnUserinfo", u"?info"},
        {"mnSetting", u"?ac=setting"}};
    for (const auto& [item, suffix] : commands) {
        f.main()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        QVERIFY(ClientFixture::waitForDocument(f.main()->browserView(), pageAddress(suffix)));
    }
    downloadAndUploadWithRealDialogs();
    pageStorageAndSound();
    f.main()->browserView()->Navigate(pageAddress(u"?fun=logout"));
    YF_TRY_VERIFY(!f.main() && f.login());
    QVERIFY(f.logIn());
    f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
    YF_TRY_COMPARE(f.ended, 1);
    f.stop();
    QCOMPARE(entriesBelow(QDir::homePath()), QStringList());
}

void tst_NoDiskWritesGui::answerFileDialog(const QString& path, QString* startedIn)
{
    // The real dialogs, which keep their history in the user's settings unless told otherwise.
    // The path is typed into the file name box, as a user does: selectFile() leaves the box as it
    // is once the box has the focus, and the dialog then had nothing to accept now and then.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, path, startedIn] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            auto* name = dialog ? dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs) : nullptr;
            if (dialog && dialog->isVisible() && name) {
                if (startedIn)
                    *startedIn = dialog->directory().absolutePath();
                name->setText(path);
                QMetaObject::invokeMethod(dialog, "accept");
                if (!dialog->isVisible())
                    poll->deleteLater();
                return;
            }
        }
    });
    poll->start(20);
}

void tst_NoDiskWritesGui::downloadAndUploadWithRealDialogs()
{
    BrowserView* view = f.main()->browserView();
    ClientFixture::DocumentSpy documents(view);
    view->Navigate(pageAddress(u"?ac=browser"));
    QVERIFY(documents.wait(pageAddress(u"?ac=browser")));
    QTemporaryDir outside(QDir::tempPath() + u"/yf-saved-XXXXXX"_qs);
    QVERIFY(outside.isValid());

    const QString saved = outside.filePath(u"客户资料.csv"_qs);
    answerFileDialog(saved);
    QVERIFY(ClientFixture::clickElement(view, u"export"_qs));
    YF_TRY_VERIFY(QFileInfo(saved).size() > 0);

    // The folder last used, remembered for the session.
    QString startedIn;
    answerFileDialog(saved, &startedIn);
    QVERIFY(ClientFixture::clickElement(view, u"upload"_qs));
    // The page's list of chosen files, asked again until the choice has arrived.
    QCOMPARE(
        ClientFixture::waitForPageAnswer(view, u"document.getElementById('files').textContent"_qs),
        u"客户资料.csv"_qs);
    QCOMPARE(startedIn, QDir(outside.path()).absolutePath());
}

void tst_NoDiskWritesGui::pageStorageAndSound()
{
    const QString script = uR"JS((function () {
    localStorage.setItem('draft', 'x');
    sessionStorage.setItem('draft', 'x');
    indexedDB.open('contacts').onupgradeneeded = function (e) {
        e.target.result.createObjectStore('contacts');
    };
    var sound = new AudioContext();
    var tone = sound.createOscillator();
    tone.connect(sound.destination);
    tone.start();
    window.yfStored = '';
    caches.open('pages').then(function () { window.yfStored = 'stored'; },
                              function () { window.yfStored = 'refused'; });
    return 'started';
})())JS"_qs;
    BrowserView* view = f.main()->browserView();
    QCOMPARE(ClientFixture::evaluate(view, script), u"started"_qs);
    QVERIFY(!ClientFixture::waitForPageAnswer(view, u"window.yfStored"_qs).isEmpty());
    YF_TRY_COMPARE(ClientFixture::evaluate(view, u"new AudioContext().state"_qs), u"running"_qs);
}

YF_GUI_TEST_MAIN_EMPTY_HOME(tst_NoDiskWritesGui)
#include "tst_nodiskwrites_gui.moc"
