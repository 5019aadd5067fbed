/*
 * Makes Simplified Chinese for China the default locale and installs translators:
 * ChineseGapTranslator first, then Qt's qtbase and qtwebengine catalogues from Qt's translations
 * folder. Qt searches the translator installed last first, so the catalogues come before the gap
 * translator.
 */
#include "windows/common/Translations.h"

#include "windows/common/ChineseGapTranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QLocale chinese()
{
    return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
}

} // namespace

void useChineseLocale()
{
    QLocale::setDefault(chinese());
}

void installChineseTranslations(QCoreApplication& app)
{
    QCoreApplication::installTranslator(new ChineseGapTranslator(&app));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const auto* catalogue : {"qtbase", "qtwebengine"}) {
        auto* translator = new QTranslator(&app);
        // A catalogue that does not load is deleted, not installed.
        if (translator->load(chinese(), QString::fromLatin1(catalogue), u"_"_qs, folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
