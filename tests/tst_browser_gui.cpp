/*
 * Tests the embedded browser as a user meets it in the main window after logging in. It covers
 * downloads and their replace question, pop-ups on the same host and links to other hosts, the
 * pages' dialogs, leaving a page with unsaved work, uploads, printing, zoom keys, and the error
 * panel when the service or the render process goes away. Each test starts a client and logs in.
 * cleanup deletes leftover pop-up and download windows, stops the client and starts the service
 * again. The functions set on f.dialogs and the button in f.answer answer each dialog in the
 * user's place.
 */
#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "browser/Browser.h"
#include "browser/BrowserView.h"
#include "browser/DownloadWindow.h"
#include "browser/ErrorPanel.h"
#include "browser/PopupWindow.h"
#include "session/ServiceAddress.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"
#include "windows/main/StatusBar.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>

// What users expect of the embedded browser, in the main window of a logged-in session.
class tst_BrowserGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void download_data();
    void download();
    void downloadNeverReplacesSilently();
    void unfinishedReplacementKeepsOldFile_data();
    void unfinishedReplacementKeepsOldFile();
    void sameHostWindowsKeepTheSession();
    void otherHostGoesToUsersBrowser();
    void confirm_data();
    void confirm();
    void prompt();
    void leavePageQuestionAtExit();
    void upload();
    void print();
    void zoomKeys();
    void serviceUnreachableAtStart();
    void serviceUnreachableLater();
    void renderProcessDies();

private:
    // The view of the current main window, so it is usable only while a main window exists.
    BrowserView* view() const { return f.main()->browserView(); }
    [[nodiscard]] bool openFeaturesPage();
    QString evaluate(const QString& script);
    QList<QWidget*> topLevels(const QString& name) const;

    ClientFixture f;
    QTemporaryDir m_dir;
};

void tst_BrowserGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QVERIFY(m_dir.isValid());
}

void tst_BrowserGui::init()
{
    f.start();
    QVERIFY(f.logIn());
}

void tst_BrowserGui::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Pop-up and download windows a test left behind are deleted by object name before the
        // client stops.
        if (window->objectName() == u"PopupWindow" || window->objectName() == u"DownloadWindow")
            delete window;
    }
    f.stop();
    // Each test leaves the service running for the next init's login, including tests that stopped
    // it.
    QVERIFY(ClientFixture::startService());
}

QList<QWidget*> tst_BrowserGui::topLevels(const QString& name) const
{
    QList<QWidget*> found;
    for (QWidget* window : QApplication::allWidgets()) {
        // Only visible windows with that object name count, so a closed window not yet deleted is
        // not found.
        if (window->isWindow() && window->objectName() == name && window->isVisible())
            found << window;
    }
    return found;
}

bool tst_BrowserGui::openFeaturesPage()
{
    // Loads the page of browser features and waits until the view shows that address; false on a
    // timeout.
    view()->Navigate(pageAddress(u"?ac=browser"));
    return ClientFixture::waitForDocument(view(), pageAddress(u"?ac=browser"));
}

QString tst_BrowserGui::evaluate(const QString& script)
{
    return ClientFixture::evaluate(view(), script);
}

void tst_BrowserGui::download_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::newRow("attachment from the service")
        << u"export"_qs << u"客户资料.csv"_qs << u"张三,13800000001"_qs;
    QTest::newRow("blob made by the page")
        << u"blob"_qs << u"发送记录.csv"_qs << u"13800000001,您好"_qs;
}

void tst_BrowserGui::download()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, content);
    QVERIFY(openFeaturesPage());
    // Taken before the click, for the comparison at the end.
    const std::pair panels{f.main()->statusPanels()->panelText(1),
                           f.main()->statusPanels()->panelText(2)};
    // Each row saves into a folder named after its data tag, so the two rows never see each
    // other's file.
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    QString proposed;
    // Records the whole path the client proposed and answers with the same file name in the row's
    // folder; the proposed name is then checked against the row's name.
    f.dialogs.save = [&](const QString& path) {
        proposed = path;
        return QDir(folder).filePath(QFileInfo(path).fileName());
    };
    QVERIFY(ClientFixture::clickElement(view(), button));
    YF_TRY_VERIFY(!topLevels(u"DownloadWindow"_qs).isEmpty());
    QCOMPARE(QFileInfo(proposed).fileName(), name);
    auto* window = static_cast<DownloadWindow*>(topLevels(u"DownloadWindow"_qs).first());
    // Waits first for the window, then for its state to read finished, before the file is read.
    YF_TRY_VERIFY(window->stateText().startsWith(u"下载完成"_qs));
    QFile saved(QDir(folder).filePath(name));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(saved.readAll()).contains(content));
    // The status bar's panels are not the download's.
    QCOMPARE(f.main()->statusPanels()->panelText(1), panels.first);
    QCOMPARE(f.main()->statusPanels()->panelText(2), panels.second);
}

void tst_BrowserGui::downloadNeverReplacesSilently()
{
    QVERIFY(openFeaturesPage());
    const QString existing = m_dir.filePath(u"客户资料.csv"_qs);
    const QString other = m_dir.filePath(u"客户资料-2.csv"_qs);
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    // The first answer names the existing file. After Cancel on the replace question the client
    // asks again and gets the second name, which the download then fills.
    QStringList answers{existing, other};
    f.dialogs.save = [&](const QString&) { return answers.takeFirst(); };
    f.answer = QMessageBox::Cancel;
    QVERIFY(ClientFixture::clickElement(view(), u"export"_qs));
    YF_TRY_VERIFY(!topLevels(u"DownloadWindow"_qs).isEmpty());
    QCOMPARE(f.boxTexts, QStringList{u"“客户资料.csv”已存在。要替换它吗？"_qs});
    YF_TRY_VERIFY(QFileInfo(other).size() > 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The refused replacement leaves the existing bytes as they were.
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

void tst_BrowserGui::unfinishedReplacementKeepsOldFile_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("outcome");
    // The broken link ends in a failure from the service. The stalled one keeps the download open
    // until the user cancels it. Both must leave the old file untouched.
    QTest::newRow("service breaks the connection") << u"broken"_qs << u"下载失败"_qs;
    QTest::newRow("user cancels") << u"stalled"_qs << u"下载已取消"_qs;
}

void tst_BrowserGui::unfinishedReplacementKeepsOldFile()
{
    QFETCH(QString, link);
    QFETCH(QString, outcome);
    QVERIFY(openFeaturesPage());
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString existing = QDir(folder).filePath(u"客户资料.csv"_qs);
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray old = "姓名,手机号码\n李四,13900000002\n";
    file.write(old);
    file.close();
    int asked = 0;
    // asked counts the save questions; each one answers the existing file's path, so a second
    // question would also try to replace it.
    f.dialogs.save = [&](const QString&) {
        ++asked;
        return existing;
    };
    f.answer = QMessageBox::Ok; // replace it
    ClientFixture::service().clearRequests();
    QVERIFY(ClientFixture::clickElement(view(), link));
    YF_TRY_VERIFY(!topLevels(u"DownloadWindow"_qs).isEmpty());
    auto* window = static_cast<DownloadWindow*>(topLevels(u"DownloadWindow"_qs).first());
    QCOMPARE(f.boxTexts, QStringList{u"“客户资料.csv”已存在。要替换它吗？"_qs});
    // Over the window it came from.
    QCOMPARE(window->parentWidget(), f.main());
    QVERIFY(f.main()->frameGeometry().contains(window->frameGeometry().center()));
    // Only the stalled row is cancelled by hand, with the window's first push button. Its text
    // turns to close once the download is finished.
    if (link == u"stalled") {
        // What arrives is shown as it arrives.
        YF_TRY_VERIFY(window->receivedBytes() > 0);
        QVERIFY2(window->stateText().contains(u"已接收"_qs), qPrintable(window->stateText()));
        window->findChild<QPushButton*>()->click();
    }
    YF_TRY_VERIFY(window->isFinished());
    QVERIFY2(window->stateText().startsWith(outcome), qPrintable(window->stateText()));
    QCOMPARE(window->findChild<QPushButton*>()->text(), u"关闭"_qs);
    // The old file byte for byte, and nothing of the download under any name.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    file.close();
    // Retried, so the partial file's removal may lag behind the window's state. Hidden entries are
    // listed too, so no temporary download file escapes the check.
    YF_TRY_COMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                   QStringList{u"客户资料.csv"_qs});
    // One download, one question, one window.
    QCOMPARE(asked, 1);
    QCOMPARE(topLevels(u"DownloadWindow"_qs).size(), 1);
}

void tst_BrowserGui::sameHostWindowsKeepTheSession()
{
    QVERIFY(openFeaturesPage());
    QVERIFY(ClientFixture::clickElement(view(), u"popup"_qs));
    YF_TRY_VERIFY(topLevels(u"PopupWindow"_qs).size() == 1);
    auto* popup = static_cast<PopupWindow*>(topLevels(u"PopupWindow"_qs).first());
    // Served as logged in: the pop-up shares the session and does not end it.
    QVERIFY(ClientFixture::waitForDocument(popup->view(), pageAddress(u"?ac=import")));
    QCOMPARE(popup->windowTitle(), u"短信发送"_qs);
    QVERIFY(f.main() && f.client().flow().state().LoggedIn);

    QVERIFY(ClientFixture::clickElement(view(), u"open"_qs));
    YF_TRY_VERIFY(topLevels(u"PopupWindow"_qs).size() == 2);
    // The second pop-up is whichever of the two visible windows is not the first. The QPointer
    // turns null once the page's own close button shuts it.
    QPointer<QWidget> second = topLevels(u"PopupWindow"_qs).value(0) == popup
                                   ? topLevels(u"PopupWindow"_qs).value(1)
                                   : topLevels(u"PopupWindow"_qs).value(0);
    auto* secondView = static_cast<PopupWindow*>(second.data())->view();
    QVERIFY(ClientFixture::waitForDocument(secondView, pageAddress(u"?ac=popup")));
    // The pop-up's page closes itself by script, and the main view must still be on the features
    // page afterwards.
    secondView->page()->runJavaScript(u"document.getElementById('close').click();"_qs);
    YF_TRY_VERIFY(!second);
    QCOMPARE(f.main()->browserView()->LocationURL(), pageAddress(u"?ac=browser"));
}

void tst_BrowserGui::otherHostGoesToUsersBrowser()
{
    QVERIFY(openFeaturesPage());
    QVERIFY(ClientFixture::clickElement(view(), u"external"_qs));
    YF_TRY_VERIFY(!f.shell.opened.isEmpty());
    // A link to another host is handed to the shell, recorded in f.shell.opened, and opens no
    // pop-up.
    QCOMPARE(f.shell.opened, QStringList{u"http://www.lanyue.cn/"_qs});
    QVERIFY(topLevels(u"PopupWindow"_qs).isEmpty());
}

void tst_BrowserGui::confirm_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("result");
    QTest::newRow("OK") << int(QMessageBox::Ok) << u"已删除"_qs;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << u"已取消"_qs;
}

void tst_BrowserGui::confirm()
{
    QFETCH(int, answer);
    QFETCH(QString, result);
    QVERIFY(openFeaturesPage());
    // Each row sets the button the confirm box gets. The page writes its outcome into the answer
    // element, which is polled because scripts run asynchronously.
    f.answer = QMessageBox::StandardButton(answer);
    QVERIFY(ClientFixture::clickElement(view(), u"confirm"_qs));
    YF_TRY_COMPARE(evaluate(u"document.getElementById('answer').textContent"_qs), result);
    QCOMPARE(f.boxTexts, QStringList{u"确定要删除这些号码吗？"_qs});
}

void tst_BrowserGui::prompt()
{
    QVERIFY(openFeaturesPage());
    QString asked;
    // Records the prompt's text and default value joined by a bar, then returns a fixed answer
    // that the page echoes into the answer element.
    f.dialogs.prompts = [&](const QString& text, const QString& value) {
        asked = text + u'|' + value;
        return std::optional<QString>(u"VIP客户"_qs);
    };
    QVERIFY(ClientFixture::clickElement(view(), u"prompt"_qs));
    YF_TRY_COMPARE(evaluate(u"document.getElementById('answer').textContent"_qs), u"VIP客户"_qs);
    QCOMPARE(asked, u"请输入分组名称|客户"_qs);
}

void tst_BrowserGui::leavePageQuestionAtExit()
{
    QVERIFY(openFeaturesPage());
    QVERIFY(ClientFixture::clickElement(view(), u"unsaved"_qs));
    // The checked box marks the page as having unsaved work; it is polled before the test goes on.
    YF_TRY_COMPARE(evaluate(u"String(document.getElementById('unsaved').checked)"_qs), u"true"_qs);
    // Leaving the page asks, and Cancel stays.
    f.answer = QMessageBox::Cancel;
    f.main()->findChild<QAction*>(u"mnImport"_qs)->trigger();
    YF_TRY_COMPARE(f.boxTexts.size(), 1);
    QVERIFY2(f.boxTexts.first().contains(u"离开此页面"_qs), qPrintable(f.boxTexts.first()));
    QCOMPARE(view()->LocationURL(), pageAddress(u"?ac=browser"));

    // The user works on the page again; at exit the page's question comes once more, after the
    // exit question, and the user's OK to both ends the program.
    QVERIFY(ClientFixture::clickElement(view(), u"unsaved"_qs));
    // Two clicks turn the box off and on again, so the page is marked unsaved anew after the
    // cancelled leave.
    QVERIFY(ClientFixture::clickElement(view(), u"unsaved"_qs));
    YF_TRY_COMPARE(evaluate(u"String(document.getElementById('unsaved').checked)"_qs), u"true"_qs);
    f.boxTexts.clear();
    f.answer = QMessageBox::Ok;
    f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger();
    YF_TRY_COMPARE(f.ended, 1);
    QCOMPARE(f.boxTexts.size(), 2);
    QCOMPARE(f.boxTexts.first(), u"确定要退出吗？"_qs);
    QVERIFY2(f.boxTexts.last().contains(u"离开此页面"_qs), qPrintable(f.boxTexts.last()));
}

void tst_BrowserGui::upload()
{
    QVERIFY(openFeaturesPage());
    QStringList files;
    // Two files with different extensions, so the filter check below needs both patterns.
    for (const QString& name : {u"通讯录一.csv"_qs, u"通讯录二.txt"_qs}) {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("13800000001\n");
        files << file.fileName();
    }
    bool multiple = false;
    QStringList filters;
    // Records whether the page allowed several files and which filters were offered, then picks
    // both files; the page lists their names separated by a comma.
    f.dialogs.open = [&](bool many, const QStringList& nameFilters) {
        multiple = many;
        filters = nameFilters;
        return files;
    };
    QVERIFY(ClientFixture::clickElement(view(), u"upload"_qs));
    YF_TRY_COMPARE(evaluate(u"document.getElementById('files').textContent"_qs),
                   u"通讯录一.csv,通讯录二.txt"_qs);
    QVERIFY(multiple);
    // The first filter must accept both .csv and .txt; on failure the message shows every filter.
    QVERIFY2(filters.value(0).contains(u"*.csv"_qs) && filters.value(0).contains(u"*.txt"_qs),
             qPrintable(filters.join(u";;"_qs)));
}

void tst_BrowserGui::print()
{
    QVERIFY(openFeaturesPage());
    const QString pdf = m_dir.filePath(u"page.pdf"_qs);
    // In place of the preview, the printer is set to write a PDF file and printing is accepted, so
    // the page is painted into that file.
    f.dialogs.print = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    QVERIFY(ClientFixture::clickElement(view(), u"print"_qs));
    YF_TRY_VERIFY(QFileInfo(pdf).size() > 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every PDF file starts with the four bytes %PDF.
    QVERIFY(file.read(4) == "%PDF");
}

void tst_BrowserGui::zoomKeys()
{
    // Shortcuts reach the active window only.
    f.main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main()));
    QWidget* content = view()->focusProxy();
    content->setFocus();
    // Each press is Ctrl with the key, sent to the view's focus proxy, the widget that takes the
    // page's keys.
    const auto press = [&](Qt::Key key) { QTest::keyClick(content, key, Qt::ControlModifier); };
    press(Qt::Key_Equal);
    // Ctrl+= goes from 1.0 to 1.1, Ctrl++ to 1.25, Ctrl+- back to 1.1, and Ctrl+0 resets to 1.0.
    QCOMPARE(view()->zoomFactor(), 1.1);
    press(Qt::Key_Plus);
    QCOMPARE(view()->zoomFactor(), 1.25);
    press(Qt::Key_Minus);
    QCOMPARE(view()->zoomFactor(), 1.1);
    press(Qt::Key_0);
    QCOMPARE(view()->zoomFactor(), 1.0);
}

void tst_BrowserGui::serviceUnreachableAtStart()
{
    f.stop();
    ClientFixture::stopService();
    // Stops the client init started, and the service, then starts the client alone, so its first
    // page load fails.
    f.start();
    ErrorPanel* panel = f.login()->browserView()->errorPanel();
    YF_TRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->title(), u"无法连接到云帆讯达服务"_qs);
    QVERIFY(!f.main());
    QVERIFY(!f.client().flow().state().LoggedIn);

    // Back again: the automatic retry loads the login page, and nothing counts as a login.
    QVERIFY(ClientFixture::startService());
    // The automatic retry gets up to ten seconds to notice the service and clear the panel.
    QVERIFY(ClientFixture::waitFor([&] { return !panel->isVisible(); }, 10000));
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    QVERIFY(!f.main());
}

void tst_BrowserGui::serviceUnreachableLater()
{
    // The service stops while the main window is logged in. The next navigation fails into the
    // error panel, yet the client stays logged in.
    ClientFixture::stopService();
    view()->Navigate(pageAddress(u"?ac=history"));
    ErrorPanel* panel = view()->errorPanel();
    YF_TRY_VERIFY(panel->isVisible());
    QVERIFY(f.main() && f.client().flow().state().LoggedIn);

    // The service restarted has forgotten the session: Retry leads to the login page.
    QVERIFY(ClientFixture::startService());
    panel->findChild<QPushButton*>(u"Retry"_qs)->click();
    YF_TRY_VERIFY(!f.main());
    YF_TRY_VERIFY(f.login());
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
}

void tst_BrowserGui::renderProcessDies()
{
    const qint64 pid = view()->page()->renderProcessPid();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGKILL);
    ErrorPanel* panel = view()->errorPanel();
    YF_TRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->title(), u"页面已停止运行"_qs);
    // Retry must hide the panel and load the main page again, with the session still logged in.
    panel->findChild<QPushButton*>(u"Retry"_qs)->click();
    YF_TRY_VERIFY(!panel->isVisible());
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=main")));
    QVERIFY(f.client().flow().state().LoggedIn);
}

// The moc include is needed because this Q_OBJECT class is declared in the .cpp file.
YF_GUI_TEST_MAIN(tst_BrowserGui)
#include "tst_browser_gui.moc"
