/*
 * Checks, before the web engine starts, the two conditions under which it would end the process
 * itself: running as root with its sandbox on, and a helper program that is missing or cannot run.
 * findObstacle() returns the first one found, with a reason and a remedy for the user. It uses
 * helperProgram() to locate the helper as the engine would, and sandboxDisabled() to read the
 * switches from the environment and the arguments.
 */
#include "browser/EngineStartCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr char HelperVariable[] = "QTWEBENGINEPROCESS_PATH";
constexpr char NoSandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";
constexpr char SwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
const QString NoSandboxSwitch = QStringLiteral("--no-sandbox");
const QString EngineArgumentsMark = QStringLiteral("--webEngineArgs");
#ifdef Q_OS_WIN
const QString HelperName = QStringLiteral("QtWebEngineProcess.exe");
#else
const QString HelperName = QStringLiteral("QtWebEngineProcess");
#endif

QString installRemedy()
{
#ifdef Q_OS_LINUX
    return u"请安装（或重新安装）提供它的软件包 libqt6webenginecore6-bin："
           u"sudo apt install --reinstall libqt6webenginecore6-bin"_qs;
#else
    return u"请重新安装本程序。"_qs;
#endif
}

bool runAsRoot()
{
#ifdef Q_OS_UNIX
    // The engine asks the real user, as here.
    return getuid() == 0;
#else
    return false;
#endif
}

} // namespace

QString EngineStartCheck::helperProgram()
{
    const QString given = qEnvironmentVariable(HelperVariable);
    if (!given.isEmpty())
        return given;
    const QString installed =
        QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)).filePath(HelperName);
    if (QFileInfo::exists(installed))
        return installed;
    // Falls back to the client's own folder even when no file is there, so findObstacle() reports
    // that path as missing.
    return QDir(QCoreApplication::applicationDirPath()).filePath(HelperName);
}

bool EngineStartCheck::sandboxDisabled(const QStringList& arguments)
{
    if (qEnvironmentVariableIsSet(NoSandboxVariable))
        return true;
    if (qEnvironmentVariable(SwitchesVariable)
            .split(u' ', Qt::SkipEmptyParts)
            .contains(NoSandboxSwitch))
        return true;
    // Only the arguments after --webEngineArgs are engine switches; a --no-sandbox before that
    // mark does not count.
    const qsizetype mark = arguments.indexOf(EngineArgumentsMark);
    return mark >= 0 && arguments.mid(mark + 1).contains(NoSandboxSwitch);
}

std::optional<EngineStartCheck::Obstacle>
EngineStartCheck::findObstacle(const QStringList& arguments)
{
    if (runAsRoot() && !sandboxDisabled(arguments))
        return Obstacle{u"网页引擎不能以 root 用户身份运行。"_qs,
                        u"请以普通用户身份启动本程序，不要使用 root 或 sudo。"_qs};
    const QString helper = helperProgram();
    const QFileInfo file(helper);
    // The extra hint to correct or remove QTWEBENGINEPROCESS_PATH is added only when that variable
    // named the helper.
    const bool named = !qEnvironmentVariable(HelperVariable).isEmpty();
    const QString orTheVariable =
        named ? u"\n或更正环境变量 QTWEBENGINEPROCESS_PATH，或将它删除。"_qs : QString();
    if (!file.exists())
        return Obstacle{u"找不到网页引擎的辅助程序 %1。"_qs.arg(QDir::toNativeSeparators(helper)),
                        installRemedy() + orTheVariable};
    // An existing path that is a folder, or that lacks execute permission, gets its own reason,
    // apart from a missing one.
    if (!file.isFile() || !file.isExecutable())
        return Obstacle{
            u"网页引擎的辅助程序 %1 无法运行。"_qs.arg(QDir::toNativeSeparators(helper)),
            installRemedy() + orTheVariable};
    return std::nullopt;
}
