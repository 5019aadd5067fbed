#include "browser/DownloadTarget.h"

#include "browser/FileNameText.h"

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
constexpr char16_t FallbackName[] = u"下载";
// The part of the target's name a partial file carries: with its marks it stays well inside
// the limit of a name, whatever the name the user chose.
constexpr int PartialNameBytes = 120;

// The path as the system's file functions take it, converted without any step that can fail.
std::filesystem::path systemPath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace

QString plainFileName(const QString& proposed)
{
    QString name = FileNameText::visibleCharacters(proposed);
    name = name.section(u'/', -1).section(u'\\', -1);
    name = FileNameText::withoutRefusedCharacters(name);
    name = FileNameText::trimmed(name);
    if (name.isEmpty())
        return QString::fromUtf16(FallbackName);
    name = FileNameText::notADevice(name);
    // A device name can only come out of the cut when the rest was one long character.
    return FileNameText::notADevice(FileNameText::shortened(name, NameBytes));
}

QString partialPath(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QString name = FileNameText::shortened(info.fileName(), PartialNameBytes);
    for (;;) {
        const QString candidate = folder.filePath(u".%1.%2.part"_qs.arg(
            name, QString::number(QRandomGenerator::global()->generate(), 36)));
        if (!QFileInfo::exists(candidate) && !QFileInfo::exists(candidate + EngineSuffix))
            return candidate;
    }
}

bool replaceTarget(const QString& partial, const QString& target, QString* error)
{
    std::error_code failure;
    // A rename within one folder replaces the old file in one step, or leaves it as it was.
    std::filesystem::rename(systemPath(partial), systemPath(target), failure);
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

qint64 partialSize(const QString& partial)
{
    return std::max(QFileInfo(partial).size(), QFileInfo(partial + EngineSuffix).size());
}

} // namespace DownloadTarget
