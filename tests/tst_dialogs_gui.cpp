#include "ClientFixture.h"
#include "GuiTestMain.h"
#include "UserClose.h"
#include "browser/Browser.h"
#include "browser/BrowserPage.h"
#include "browser/BrowserView.h"
#include "browser/ErrorPanel.h"
#include "browser/PopupWindow.h"
#include "session/ServiceAddress.h"
#include "windows/about/AboutDialog.h"
#include "windows/common/MessageBox.h"
#include "windows/login/LoginWindow.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHostAddress>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Answers the client's real dialogs as a person would. A page's dialog runs an event loop of
// its own, in which the test's own waits cannot return: so the person acts from a timer, in
// whichever loop runs at that moment. Each dialog is handed over once, when it shows.
class Person : public QObject
{
public:
    using Act = std::function<void(QDialog* dialog, const QString& text)>;

    explicit Person(Act act) : m_act(std::move(act))
    {
        connect(&m_eyes, &QTimer::timeout, this, &Person::look);
        m_eyes.start(10);
    }

    QStringList seen;

private:
    void look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (!dialog || !dialog->isVisible() || m_handled.contains(dialog))
                continue;
            QString text;
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                text = box->text();
            else if (auto* input = qobject_cast<QInputDialog*>(dialog))
                text = input->labelText();
            else if (qobject_cast<QFileDialog*>(dialog))
                text = dialog->windowTitle();
            else
                continue;
            m_handled.append(dialog);
            seen.append(text);
            m_act(dialog, text);
        }
        m_handled.removeAll(nullptr);
    }

    Act m_act;
    QTimer m_eyes;
    QList<QPointer<QDialog>> m_handled;
};

void press(QDialog* dialog, QMessageBox::StandardButton button)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        box->button(button)->click();
    else
        button == QMessageBox::Ok ? dialog->accept() : dialog->reject();
}

QList<QDialog*> visibleDialogs()
{
    QList<QDialog*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            found << dialog;
    }
    return found;
}

const QString exitQuestion = u"确定要退出吗？"_qs;
// Another site: the stand-in answers there too.
const QString otherSite = u"http://127.0.0.2:8012/"_qs;
const QString saveDialogTitle = u"保存文件"_qs;
const QString replaceQuestion = u"“客户资料.csv”已存在。要替换它吗？"_qs;

QByteArray readTestData(const QString& name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A web server on loopback whose certificate nobody vouches for.
class SelfSignedServer
{
public:
    bool listen()
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(readTestData(u"selfsigned-cert.pem"_qs)));
        tls.setPrivateKey(QSslKey(readTestData(u"selfsigned-key.pem"_qs), QSsl::Rsa));
        m_server.setSslConfiguration(tls);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    ++requests();
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                  "Content-Length: 2\r\nConnection: close\r\n\r\nok");
                    socket->disconnectFromHost();
                });
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    static int& requests()
    {
        static int count = 0;
        return count;
    }

private:
    QSslServer m_server;
};

} // namespace

// The client's dialogs, shown for real, while the session ends under them, and pages that try
// to keep the user.
class tst_DialogsGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void logoutWhileExitQuestionOpen();
    void sessionEndsWhilePageDialogOpen_data();
    void sessionEndsWhilePageDialogOpen();
    void loginWhileLoginPageDialogOpen();
    void logoutWhileAboutOpen();
    void exitWhilePageDialogOpen_data();
    void exitWhilePageDialogOpen();
    void pageCommandDismissesPageDialog();
    void sessionEndsWhileDownloadAsks_data();
    void sessionEndsWhileDownloadAsks();
    void floodOfDialogsCanBeStopped();
    void dialogStopHoldsOverNavigationsThatShowNothing();
    void dialogStopHoldsOverPageCommandDuringLoop();
    void exitWithUnsavedWork_data();
    void exitWithUnsavedWork();
    void popupsBelongToSession_data();
    void popupsBelongToSession();
    void popupAtRequestedSizeOverOpener();
    void scriptAloneOpensNoWindow();
    void messageBoxesShowTheirTitle();
    void permissionsAnsweredWithoutAsking_data();
    void permissionsAnsweredWithoutAsking();
    void certificateErrorShownNotAccepted();

private:
    BrowserView* view() const { return f.main()->browserView(); }
    [[nodiscard]] bool openFeaturesPage();
    QString evaluate(const QString& script);
    void exitCommand() { f.main()->findChild<QAction*>(u"mnExit"_qs)->trigger(); }
    // How often the page has tried, as it counts in its title ("提示 7").
    int pageTries() const { return view()->title().section(u' ', 1).toInt(); }

    ClientFixture f;
};

void tst_DialogsGui::initTestCase()
{
    QVERIFY2(ClientFixture::startService(), "port 8011 on 127.0.0.1 is taken");
    QVERIFY(ClientFixture::service().listen(QHostAddress(u"127.0.0.2"_qs), 8012));
}

void tst_DialogsGui::init()
{
    f.start();
    QVERIFY(f.logIn());
    f.showRealMessageBoxes();
}

void tst_DialogsGui::cleanup()
{
    f.stop();
    // Every dialog went with its window.
    QCOMPARE(visibleDialogs().size(), 0);
}

bool tst_DialogsGui::openFeaturesPage()
{
    view()->Navigate(pageAddress(u"?ac=browser"));
    return ClientFixture::waitForDocument(view(), pageAddress(u"?ac=browser"));
}

QString tst_DialogsGui::evaluate(const QString& script)
{
    return ClientFixture::evaluate(view(), script);
}

void tst_DialogsGui::logoutWhileExitQuestionOpen()
{
    QPointer<MainWindow> main = f.main();
    Person person([](QDialog*, const QString&) {});
    exitCommand();
    YF_TRY_COMPARE(person.seen, QStringList{exitQuestion});

    // A frame of the page reaches the login page: the session ends under the question.
    view()->page()->runJavaScript(u"var f = document.createElement('iframe');"
                                  u" f.src = '/?fun=login'; document.body.appendChild(f);"_qs);
    YF_TRY_VERIFY(!main && f.login() && f.login()->isVisible());
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
    QCOMPARE(f.ended, 0);
    QVERIFY(!f.client().flow().state().LoggedIn);

    // The next session's exit asks afresh, and OK ends the program.
    Person next([](QDialog* dialog, const QString&) { press(dialog, QMessageBox::Ok); });
    QVERIFY(f.logIn());
    exitCommand();
    YF_TRY_COMPARE(f.ended, 1);
    QCOMPARE(next.seen, QStringList{exitQuestion});
}

void tst_DialogsGui::sessionEndsWhilePageDialogOpen_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("byFrame");
    const QString alert = u"alert('短信已提交')"_qs;
    const QString confirm = u"document.title = String(confirm('确定要删除这些号码吗？'))"_qs;
    const QString prompt = u"document.title = String(prompt('请输入分组名称', '客户'))"_qs;
    // The page's own renderer waits for the dialog, so no frame of it can complete meanwhile:
    // the logout a frame reports arrives from elsewhere, as one from a pop-up would.
    QTest::newRow("alert, logout by a frame") << alert << true;
    QTest::newRow("confirm, logout by a frame") << confirm << true;
    QTest::newRow("prompt, logout by a frame") << prompt << true;
    QTest::newRow("alert, session expired") << alert << false;
    QTest::newRow("confirm, session expired") << confirm << false;
}

void tst_DialogsGui::sessionEndsWhilePageDialogOpen()
{
    QFETCH(QString, script);
    QFETCH(bool, byFrame);
    QPointer<MainWindow> main = f.main();
    QPointer<BrowserPage> page = view()->browserPage();
    bool loggedOut = false;
    Person person([&](QDialog*, const QString&) {
        // The person leaves the dialog open; the session ends under it.
        if (byFrame)
            f.client().flow().DetectLogout(loginAddress());
        else
            main->browserView()->Navigate(loginAddress());
        loggedOut = true;
    });
    view()->page()->runJavaScript(script);
    YF_TRY_VERIFY(loggedOut);
    YF_TRY_VERIFY(!main && f.login() && f.login()->isVisible());
    // The dialog went, and the page with it once its dialog had returned.
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
    YF_TRY_VERIFY(!page);
    QCOMPARE(person.seen.size(), 1);
    QCOMPARE(f.ended, 0);
    YF_TRY_VERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    QVERIFY(!f.client().flow().state().LoggedIn);
}

void tst_DialogsGui::loginWhileLoginPageDialogOpen()
{
    view()->Navigate(pageAddress(u"?fun=logout"));
    YF_TRY_VERIFY(!f.main() && f.login());
    QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    QPointer<BrowserPage> loginPage = f.login()->browserView()->browserPage();
    bool loggedIn = false;
    Person person([&](QDialog*, const QString&) {
        // The login arrives from elsewhere while the login page's dialog is open.
        f.client().flow().DetectLogin(loginAddress(), pageAddress(u"?ac=main"));
        loggedIn = true;
    });
    // The page logs in behind the scenes, then asks for something more.
    loginPage->runJavaScript(u"fetch(document.forms[0].action, {method: 'POST', body: new "
                             u"URLSearchParams({user: '%1', password: '%2'})})"
                             u".then(function () { alert('请输入验证码'); });"_qs.arg(
                                 StandinService::DemoUser, StandinService::DemoPassword));
    YF_TRY_VERIFY(loggedIn);
    // The page held by its dialog is not handed over: it goes with the login window and the
    // dialog, and the main window shows the start page in a page of its own.
    QVERIFY(f.main());
    QVERIFY(f.main()->browserView()->browserPage() != loginPage.data());
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
    YF_TRY_VERIFY(!loginPage && !f.login());
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=main")));
    QCOMPARE(person.seen, QStringList{u"请输入验证码"_qs});
}

void tst_DialogsGui::logoutWhileAboutOpen()
{
    QPointer<MainWindow> main = f.main();
    main->findChild<QAction*>(u"mnAbout"_qs)->trigger();
    YF_TRY_VERIFY(main->findChild<AboutDialog*>() && main->findChild<AboutDialog*>()->isVisible());
    // Its system-information message is open too (no program to start here).
    main->findChild<AboutDialog*>()->StartSysInfo();
    YF_TRY_COMPARE(visibleDialogs().size(), 2);
    main->browserView()->Navigate(pageAddress(u"?fun=logout"));
    YF_TRY_VERIFY(!main && f.login());
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
    QCOMPARE(f.ended, 0);
}

void tst_DialogsGui::exitWhilePageDialogOpen_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("byCloseBox");
    const QString alert = u"alert('短信已提交')"_qs;
    QTest::newRow("alert, exit command") << alert << false;
    QTest::newRow("alert, close box") << alert << true;
    QTest::newRow("confirm, exit command")
        << u"document.title = String(confirm('确定要删除这些号码吗？'))"_qs << false;
    QTest::newRow("prompt, close box")
        << u"document.title = String(prompt('请输入分组名称', '客户'))"_qs << true;
}

void tst_DialogsGui::exitWhilePageDialogOpen()
{
    QFETCH(QString, script);
    QFETCH(bool, byCloseBox);
    // The page's dialog blocks the page, not the client: the menu and the close box work, the
    // exit question comes and its OK ends the program.
    Person person([&](QDialog* dialog, const QString& text) {
        if (text == exitQuestion)
            press(dialog, QMessageBox::Ok);
        else if (byCloseBox)
            requestCloseAsUser(f.main());
        else
            exitCommand();
    });
    view()->page()->runJavaScript(script);
    YF_TRY_COMPARE(f.ended, 1);
    QCOMPARE(person.seen.size(), 2);
    QCOMPARE(person.seen.value(1), exitQuestion);
    // Ending, the page's dialog was dismissed.
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
}

void tst_DialogsGui::pageCommandDismissesPageDialog()
{
    Person person([&](QDialog*, const QString&) {
        f.main()->findChild<QAction*>(u"mnImport"_qs)->trigger();
    });
    view()->page()->runJavaScript(u"alert('短信已提交')"_qs);
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=import")));
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
    QCOMPARE(person.seen, QStringList{u"短信已提交"_qs});
    QVERIFY(view()->isEnabled());
}

void tst_DialogsGui::sessionEndsWhileDownloadAsks_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<bool>("byExit");
    QTest::newRow("save dialog, logout by a frame") << false << false;
    QTest::newRow("replace question, logout by a frame") << true << false;
    QTest::newRow("save dialog, exit command") << false << true;
    QTest::newRow("replace question, exit command") << true << true;
}

void tst_DialogsGui::sessionEndsWhileDownloadAsks()
{
    QFETCH(bool, replacing);
    QFETCH(bool, byExit);
    // Nothing is left of the session's pages when the profile goes.
    QTest::failOnWarning(QRegularExpression(u"Release of profile requested"_qs));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString existing = folder.filePath(u"客户资料.csv"_qs);
    const QByteArray old = "姓名,手机号码\n李四,13900000002\n";
    if (replacing) {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QVERIFY(openFeaturesPage());
    QPointer<MainWindow> main = f.main();
    Person person([&](QDialog* dialog, const QString& text) {
        if (text == exitQuestion) {
            press(dialog, QMessageBox::Ok);
            return;
        }
        if (text == saveDialogTitle && replacing) {
            // The user picks the old file, and is asked whether to replace it.
            auto* files = qobject_cast<QFileDialog*>(dialog);
            files->selectFile(existing);
            dialog->accept();
            return;
        }
        // The user leaves the question open; the session ends under it. The engine waits for
        // the download's questions and runs nothing meanwhile, so the logout a frame reports
        // arrives from elsewhere, as one from a pop-up would.
        if (byExit)
            exitCommand();
        else
            f.client().flow().DetectLogout(loginAddress());
    });
    // The page waits on the download's questions after the press, and the session ends under them.
    QVERIFY(ClientFixture::clickElement(view(), u"export"_qs, Qt::LeftButton,
                                        ClientFixture::PageAfterClick::Busy));
    const QStringList asked =
        replacing ? QStringList{saveDialogTitle, replaceQuestion} : QStringList{saveDialogTitle};
    if (byExit) {
        YF_TRY_COMPARE(f.ended, 1);
        QCOMPARE(person.seen, asked + QStringList{exitQuestion});
    } else {
        YF_TRY_VERIFY(!main && f.login() && f.login()->isVisible());
        QCOMPARE(f.ended, 0);
        QCOMPARE(person.seen, asked);
        QVERIFY(ClientFixture::waitForDocument(f.login()->browserView(), loginAddress()));
    }
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
    f.stop();
    // The download was never made: nothing written, the old file as it was.
    const QStringList left =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, replacing ? QStringList{u"客户资料.csv"_qs} : QStringList());
    if (replacing) {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
}

namespace {

// A person who answers every page dialog with OK and stops the page's dialogs where offered.
Person::Act stopWhereOffered(QStringList& offered)
{
    return [&offered](QDialog* dialog, const QString&) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) {
            // Not a page's dialog: noted, and declined.
            offered << dialog->windowTitle();
            dialog->reject();
            return;
        }
        offered << (box->checkBox() ? box->checkBox()->text() : QString());
        if (box->checkBox())
            box->checkBox()->setChecked(true);
        press(box, QMessageBox::Ok);
    };
}

} // namespace

void tst_DialogsGui::floodOfDialogsCanBeStopped()
{
    QStringList offered;
    Person person(stopWhereOffered(offered));
    view()->page()->runJavaScript(
        u"for (var i = 1; i <= 50; ++i) alert('第 ' + i + ' 个提示'); document.title = 'done';"_qs);
    YF_TRY_COMPARE(view()->title(), u"done"_qs);
    // The first box asks nothing more; the second offers to stop, and stopping holds.
    QCOMPARE(person.seen, (QStringList{u"第 1 个提示"_qs, u"第 2 个提示"_qs}));
    QCOMPARE(offered, (QStringList{QString(), MessageBox::stopDialogsText()}));
    QCOMPARE(evaluate(u"String(confirm('还在吗？'))"_qs), u"false"_qs);
    QCOMPARE(person.seen.size(), 2);

    // Until the next navigation.
    QVERIFY(openFeaturesPage());
    view()->page()->runJavaScript(u"alert('新页面')"_qs);
    YF_TRY_COMPARE(person.seen.size(), 3);
    QCOMPARE(person.seen.last(), u"新页面"_qs);
}

void tst_DialogsGui::dialogStopHoldsOverNavigationsThatShowNothing()
{
    // On a timer: alert('…'); location.href = '/?ac=nocontent', which the service answers with
    // 204. Every navigation starts and none brings a page.
    QStringList offered;
    Person person(stopWhereOffered(offered));
    view()->Navigate(pageAddress(u"?ac=alert_nocontent"));
    YF_TRY_COMPARE(offered.size(), 2);
    QCOMPARE(offered, (QStringList{QString(), MessageBox::stopDialogsText()}));
    // The page goes on trying, and nobody is asked any more.
    const int tries = pageTries();
    YF_TRY_VERIFY(pageTries() >= tries + 5);
    QCOMPARE(person.seen.size(), 2);
    QCOMPARE(view()->LocationURL(), pageAddress(u"?ac=alert_nocontent"));
}

void tst_DialogsGui::dialogStopHoldsOverPageCommandDuringLoop()
{
    QStringList offered;
    const Person::Act stop = stopWhereOffered(offered);
    bool commanded = false;
    Person person([&](QDialog* dialog, const QString& text) {
        if (std::exchange(commanded, true)) {
            stop(dialog, text);
            return;
        }
        // The first dialog is left open; a page command takes it away, and the page's loop
        // goes on until the new page comes.
        offered << QString();
        f.main()->findChild<QAction*>(u"mnImport"_qs)->trigger();
    });
    view()->page()->runJavaScript(
        u"for (var i = 1; i <= 50; ++i) alert('第 ' + i + ' 个提示');"_qs);
    QVERIFY(ClientFixture::waitForDocument(view(), pageAddress(u"?ac=import")));
    QCOMPARE(offered, (QStringList{QString(), MessageBox::stopDialogsText()}));
    QCOMPARE(person.seen.size(), 2);
    // The new page's dialogs are its own.
    view()->page()->runJavaScript(u"alert('新页面')"_qs);
    YF_TRY_COMPARE(person.seen.size(), 3);
    QCOMPARE(offered.last(), QString());
}

void tst_DialogsGui::exitWithUnsavedWork_data()
{
    QTest::addColumn<bool>("leave");
    QTest::newRow("stay") << false;
    QTest::newRow("leave") << true;
}

void tst_DialogsGui::exitWithUnsavedWork()
{
    QFETCH(bool, leave);
    QVERIFY(openFeaturesPage());
    QVERIFY(ClientFixture::clickElement(view(), u"draft"_qs));
    QTest::keyClicks(view()->focusProxy(), u"abc"_qs);
    YF_TRY_COMPARE(evaluate(u"document.getElementById('draft').value"_qs), u"abc"_qs);

    // The first exit question is confirmed; a second one, after staying, is cancelled, so that
    // whether the engine lets the page ask again does not matter here.
    int exitQuestions = 0;
    Person person([&](QDialog* dialog, const QString& text) {
        const bool confirm = text == exitQuestion ? ++exitQuestions == 1 : leave;
        press(dialog, confirm ? QMessageBox::Ok : QMessageBox::Cancel);
    });
    exitCommand();
    // The leave-page question comes after the exit question.
    YF_TRY_COMPARE(person.seen.size(), 2);
    QCOMPARE(person.seen.first(), exitQuestion);
    QVERIFY2(person.seen.last().contains(u"离开此页面"_qs), qPrintable(person.seen.last()));
    if (leave) {
        YF_TRY_COMPARE(f.ended, 1);
        return;
    }
    // Staying counts as Cancel: the session goes on, and the next exit asks again.
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
    QCOMPARE(f.ended, 0);
    QVERIFY(f.client().flow().state().LoggedIn && f.main()->isVisible());
    QCOMPARE(view()->LocationURL(), pageAddress(u"?ac=browser"));
    exitCommand();
    YF_TRY_COMPARE(person.seen.size(), 3);
    QCOMPARE(person.seen.last(), exitQuestion);
    YF_TRY_COMPARE(visibleDialogs().size(), 0);
    QCOMPARE(person.seen.size(), 3);
    QCOMPARE(f.ended, 0);
    QVERIFY(f.client().flow().state().LoggedIn);
}

void tst_DialogsGui::popupsBelongToSession_data()
{
    QTest::addColumn<bool>("logout");
    QTest::newRow("logout") << true;
    QTest::newRow("exit") << false;
}

void tst_DialogsGui::popupsBelongToSession()
{
    QFETCH(bool, logout);
    QVERIFY(openFeaturesPage());
    QVERIFY(ClientFixture::clickElement(view(), u"open"_qs));
    YF_TRY_COMPARE(f.client().browser().popups().size(), 1);
    QPointer<QWidget> popup = f.client().browser().popups().first();
    QVERIFY(ClientFixture::waitForDocument(static_cast<PopupWindow*>(popup.data())->view(),
                                           pageAddress(u"?ac=popup")));
    if (logout) {
        view()->Navigate(pageAddress(u"?fun=logout"));
        YF_TRY_VERIFY(!f.main() && f.login());
        // The old session's pages are not left at the next user's login window.
        YF_TRY_VERIFY(!popup);
        return;
    }
    // The browser's profile goes last: no page is left to complain about.
    QTest::failOnWarning(QRegularExpression(u"Release of profile requested"_qs));
    Person person([](QDialog* dialog, const QString&) { press(dialog, QMessageBox::Ok); });
    exitCommand();
    YF_TRY_COMPARE(f.ended, 1);
    f.stop();
    QVERIFY(!popup);
}

void tst_DialogsGui::popupAtRequestedSizeOverOpener()
{
    QVERIFY(openFeaturesPage());
    // window.open('/?ac=popup', 'yfpopup', 'width=420,height=300')
    QVERIFY(ClientFixture::clickElement(view(), u"open"_qs));
    YF_TRY_COMPARE(f.client().browser().popups().size(), 1);
    auto* popup = static_cast<PopupWindow*>(f.client().browser().popups().first());
    YF_TRY_VERIFY(popup->isVisible());
    QVERIFY(ClientFixture::waitForDocument(popup->view(), pageAddress(u"?ac=popup")));
    QCOMPARE(popup->view()->size(), QSize(420, 300));
    QVERIFY(f.main()->frameGeometry().contains(popup->frameGeometry()));
    QCOMPARE(popup->windowIcon().pixmap(32).toImage(), f.main()->windowIcon().pixmap(32).toImage());
}

void tst_DialogsGui::scriptAloneOpensNoWindow()
{
    QVERIFY(openFeaturesPage());
    // Without the user's click the engine refuses the window at once.
    QCOMPARE(evaluate(u"String(window.open('/?ac=popup', 'yfpopup') === null)"_qs), u"true"_qs);
    QVERIFY(f.client().browser().popups().isEmpty());
}

void tst_DialogsGui::messageBoxesShowTheirTitle()
{
    QList<int> roomForTitle;
    Person person([&](QDialog* dialog, const QString&) {
        // The title with the title bar's icon and three buttons beside it.
        const int needed = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 120;
        roomForTitle << dialog->width() - needed;
        press(dialog, QMessageBox::Ok);
    });
    view()->page()->runJavaScript(u"alert('好')"_qs);
    YF_TRY_COMPARE(roomForTitle.size(), 1);
    MessageBox::tell(f.main(), u"此时系统信息不可用"_qs);
    YF_TRY_COMPARE(roomForTitle.size(), 2);
    QCOMPARE(person.seen, (QStringList{u"好"_qs, u"此时系统信息不可用"_qs}));
    for (int room : roomForTitle)
        QVERIFY2(room >= 0, qPrintable(QString::number(room)));
}

void tst_DialogsGui::permissionsAnsweredWithoutAsking_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answer");
    const QString notifications =
        u"Notification.requestPermission().then(function (p) { document.title = 'n:' + p; });"_qs;
    const QString service = pageAddress(u"?ac=notify");
    // The service's own pages alone may show notifications (see tst_notifications_gui).
    QTest::newRow("notifications, the service") << service << notifications << u"n:granted"_qs;
    QTest::newRow("notifications, another site")
        << otherSite + u"?ac=notify"_qs << notifications << u"n:denied"_qs;
    QTest::newRow("location")
        << service
        << u"navigator.geolocation.getCurrentPosition(function () { document.title = 'g:ok'; },"
           u" function (e) { document.title = 'g:' + e.code; });"_qs
        << u"g:1"_qs;
    QTest::newRow("camera and microphone")
        << service
        << u"navigator.mediaDevices.getUserMedia({video: true, audio: true}).then("
           u" function () { document.title = 'm:ok'; }, function () { document.title = "
           u"'m:refused'; });"_qs
        << u"m:refused"_qs;
}

void tst_DialogsGui::permissionsAnsweredWithoutAsking()
{
    QFETCH(QString, address);
    QFETCH(QString, script);
    QFETCH(QString, answer);
    Person person([](QDialog* dialog, const QString&) { press(dialog, QMessageBox::Cancel); });
    view()->Navigate(address);
    QVERIFY(ClientFixture::waitForDocument(view(), address));
    view()->page()->runJavaScript(script);
    YF_TRY_COMPARE(view()->title(), answer);
    QVERIFY(person.seen.isEmpty());
}

void tst_DialogsGui::certificateErrorShownNotAccepted()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    SelfSignedServer server;
    QVERIFY(server.listen());
    SelfSignedServer::requests() = 0;
    Person person([](QDialog* dialog, const QString&) { press(dialog, QMessageBox::Ok); });
    const QString address = u"https://127.0.0.1:%1/"_qs.arg(server.port());
    view()->Navigate(address);
    YF_TRY_VERIFY(view()->errorPanel()->isVisible());
    QVERIFY2(view()->errorPanel()->title().contains(u"证书"_qs),
             qPrintable(view()->errorPanel()->title()));
    // Never accepted: no request reached the server, and nobody was asked.
    QCOMPARE(SelfSignedServer::requests(), 0);
    QVERIFY(person.seen.isEmpty());
}

YF_GUI_TEST_MAIN(tst_DialogsGui)
#include "tst_dialogs_gui.moc"
