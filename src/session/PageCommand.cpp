/*
 * The fixed table of the main window's page commands. Each row names a top-level menu and an item
 * by object name, the item's caption, and the query suffix that pageAddress puts behind the
 * service base address.
 */
#include "session/PageCommand.h"

const QList<PageCommand>& pageCommands()
{
    // Built once on the first call as a function-local static and returned by reference for the
    // rest of the program; captions with no '&' have no access key.
    static const QList<PageCommand> commands = {
        {u"mnSms"_qs, u"mnImport"_qs, u"短信发送(&I)"_qs, u"?ac=import"_qs},
        {u"mnSms"_qs, u"mnSend"_qs, u"通讯录发送(&S)"_qs, u"?ac=send"_qs},
        {u"mnSms"_qs, u"mnHistory"_qs, u"发送记录(&H)"_qs, u"?ac=history"_qs},
        {u"mnSms"_qs, u"mnTime"_qs, u"定时短信(&T)"_qs, u"?ac=time"_qs},
        {u"mnSms"_qs, u"mnReceive"_qs, u"短信互动"_qs, u"?ac=receive"_qs},
        {u"mnSms"_qs, u"mnState"_qs, u"短信状态"_qs, u"?ac=state"_qs},
        {u"mnCustomer"_qs, u"mnCard"_qs, u"通讯录管理(&C)"_qs, u"?ac=card"_qs},
        {u"mnCustomer"_qs, u"mnCardIO"_qs, u"客户资料备份"_qs, u"?ac=card_io&fun=export"_qs},
        {u"mnUser"_qs, u"mnUserinfo"_qs, u"账户信息(&U)"_qs, u"?info"_qs},
        {u"mnUser"_qs, u"mnPay"_qs, u"在线充值"_qs, u"?ac=pay"_qs},
        {u"mnUser"_qs, u"mnVoucher"_qs, u"充值记录查询"_qs, u"?ac=voucher"_qs},
        {u"mnUser"_qs, u"mnConsume"_qs, u"消费记录查询"_qs, u"?ac=consume"_qs},
        {u"mnUser"_qs, u"mnEditpwd"_qs, u"修改密码"_qs, u"?fun=edit"_qs},
        {u"mnSystem"_qs, u"mnSetting"_qs, u"系统设置(&S)"_qs, u"?ac=setting"_qs},
        // Same page as mnSetting: the reminders live on the settings page.
        {u"mnSystem"_qs, u"mnAlert"_qs, u"设置提醒"_qs, u"?ac=setting"_qs},
    };
    return commands;
}
