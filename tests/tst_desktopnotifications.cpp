#include "ClientFixture.h"
#include "NotificationServiceProcess.h"
#include "platform/DesktopNotifications.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using platform::DesktopNotifications;

// The desktop's side of the pages' notifications on Linux: the notification service on the
// session bus (the test's own, see NotificationServiceProcess), called without waiting for it.
class tst_DesktopNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void showsAndReportsTheClick();
    void closedBeforeTheServiceAnswers();
    void withoutSessionBus();

private:
    static std::unique_ptr<DesktopNotifications> make()
    {
        return DesktopNotifications::create(
            {u"云帆讯达客户系统"_qs, u"cn.lanyue.YunfanClient"_qs, QIcon()});
    }
    static quint64 key(QSignalSpy& spy) { return spy.takeFirst().at(0).value<quint64>(); }
    qint64 lastNotifyId() const
    {
        return m_service.calls(u"Notify"_qs).last().value(u"id"_qs).toInteger();
    }

    NotificationServiceProcess m_service;
};

void tst_DesktopNotifications::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    QVERIFY(m_service.start());
}

void tst_DesktopNotifications::cleanupTestCase()
{
    QVERIFY(m_service.stop());
}

void tst_DesktopNotifications::showsAndReportsTheClick()
{
    const auto desktop = make();
    QSignalSpy shown(desktop.get(), &DesktopNotifications::shown);
    QSignalSpy clicked(desktop.get(), &DesktopNotifications::clicked);
    QSignalSpy closed(desktop.get(), &DesktopNotifications::closed);
    desktop->show(7, u"新回复"_qs, u"张三：收到，谢谢"_qs);
    QVERIFY(shown.wait());
    QCOMPARE(key(shown), quint64(7));
    const QJsonObject notify = m_service.calls(u"Notify"_qs).last();
    QCOMPARE(notify.value(u"summary"_qs).toString(), u"新回复"_qs);
    QCOMPARE(notify.value(u"body"_qs).toString(), u"张三：收到，谢谢"_qs);
    // The service reports the click, then the notification closed.
    m_service.click(lastNotifyId());
    QVERIFY(closed.wait());
    QCOMPARE(key(clicked), quint64(7));
    QCOMPARE(key(closed), quint64(7));
}

void tst_DesktopNotifications::closedBeforeTheServiceAnswers()
{
    const auto desktop = make();
    QSignalSpy shown(desktop.get(), &DesktopNotifications::shown);
    QSignalSpy closed(desktop.get(), &DesktopNotifications::closed);
    desktop->show(8, u"新回复"_qs, u"张三：收到，谢谢"_qs);
    // Closed before the service has said which id it gave.
    desktop->close(8);
    desktop->show(9, u"新回复"_qs, u"李四：明天见"_qs);
    // The service answers in order: once the next one is shown, all about the first is known.
    QVERIFY(shown.wait());
    QCOMPARE(key(shown), quint64(9));
    const QList<QJsonObject> notifies = m_service.calls(u"Notify"_qs);
    const qint64 first = notifies.at(notifies.size() - 2).value(u"id"_qs).toInteger();
    QVERIFY(ClientFixture::waitFor([&] { return m_service.wasClosed(first); }));
    QVERIFY(!m_service.wasClosed(lastNotifyId()));
    // The closing was the client's own: nothing to report back.
    QVERIFY(closed.isEmpty());
}

void tst_DesktopNotifications::withoutSessionBus()
{
    // A session without a bus: no address, and no bus in the runtime folder.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir emptyRuntime;
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", emptyRuntime.path().toLocal8Bit());
    const auto desktop = make();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtime);

    QSignalSpy shown(desktop.get(), &DesktopNotifications::shown);
    QSignalSpy closed(desktop.get(), &DesktopNotifications::closed);
    QSignalSpy unavailable(desktop.get(), &DesktopNotifications::unavailable);
    const qsizetype notifiesBefore = m_service.calls(u"Notify"_qs).size();
    desktop->show(10, u"新回复"_qs, u"张三：收到，谢谢"_qs);
    QVERIFY(closed.wait());
    QCOMPARE(key(closed), quint64(10));
    QCOMPARE(unavailable.takeFirst().at(0).toString(), u"no session bus"_qs);
    QVERIFY(shown.isEmpty());
    QCOMPARE(m_service.calls(u"Notify"_qs).size(), notifiesBefore);
    desktop->close(10);
}

QTEST_GUILESS_MAIN(tst_DesktopNotifications)
#include "tst_desktopnotifications.moc"
