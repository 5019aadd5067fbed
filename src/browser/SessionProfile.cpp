#include "browser/SessionProfile.h"

#include <QWebEngineProfile>

QWebEngineProfile* createSessionProfile(QObject* parent)
{
    // A profile without a storage name is off the record: cookies and cache stay in memory.
    auto* profile = new QWebEngineProfile(parent);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    // The client is Chinese throughout, whatever the system's language.
    profile->setHttpAcceptLanguage(u"zh-CN,zh;q=0.9"_qs);
    return profile;
}
