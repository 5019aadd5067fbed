#include "browser/DownloadTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

namespace DownloadTarget {

namespace {

// What the engine appends to a download's name until it is complete.
constexpr char16_t EngineSuffix[] = u".download";

bool isReservedName(const QString& name)
{
    // Names Windows keeps for devices, whatever the extension.
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList devices = {u"CON"_qs, u"PRN"_qs, u"AUX"_qs, u"NUL"_qs};
    if (devices.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(u"COM") || stem.startsWith(u"LPT")) &&
           stem.at(3) >= u'1' && stem.at(3) <= u'9';
}

} // namespace

QString plainFileName(const QString& proposed)
{
    QString name = proposed;
    name = name.section(u'/', -1).section(u'\\', -1);
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' ||
            c == u'?' || c == u'*' || c.unicode() == 0x7f)
            c = u'_';
    }
    // No hidden files and nothing a file system trims away.
    while (!name.isEmpty() && (name.front() == u'.' || name.front().isSpace()))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    if (name.isEmpty())
        return u"下载"_qs;
    if (isReservedName(name))
        name.prepend(u'_');
    // Keep well inside the usual 255-byte limit of a name.
    while (name.toUtf8().size() > 200)
        name.remove(name.size() / 2, 1);
    return name;
}

QString partialPath(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    for (;;) {
        const QString candidate = folder.filePath(u".%1.%2.part"_qs.arg(
            info.fileName(), QString::number(QRandomGenerator::global()->generate(), 36)));
        if (!QFileInfo::exists(candidate) && !QFileInfo::exists(candidate + EngineSuffix))
            return candidate;
    }
}

bool replaceTarget(const QString& partial, const QString& target, QString* error)
{
    std::error_code failure;
    // A rename within one folder replaces the old file in one step, or leaves it as it was.
    std::filesystem::rename(std::filesystem::path(partial.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), failure);
    if (!failure)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(failure.message());
    discard(partial);
    return false;
}

void discard(const QString& partial)
{
    QFile::remove(partial);
    QFile::remove(partial + EngineSuffix);
}

} // namespace DownloadTarget
