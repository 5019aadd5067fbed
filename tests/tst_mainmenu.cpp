#include "windows/main/MainMenu.h"

#include <QTest>

class tst_MainMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void topMenusInOrder();
};

void tst_MainMenu::topMenusInOrder()
{
    QStringList menus;
    QStringList captions;
    for (const TopMenu& menu : topMenus()) {
        menus << menu.name;
        captions << menu.caption;
    }
    QCOMPARE(menus, (QStringList{u"mnSms"_qs, u"mnCustomer"_qs, u"mnUser"_qs, u"mnSystem"_qs}));
    QCOMPARE(captions, (QStringList{u"短信管理(&M)"_qs, u"客户管理(&C)"_qs, u"账户管理(&U)"_qs,
                                    u"系统(&S)"_qs}));
}

QTEST_APPLESS_MAIN(tst_MainMenu)
#include "tst_mainmenu.moc"
