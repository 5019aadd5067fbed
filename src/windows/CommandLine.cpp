/*
 * Answers --version and --help or -h by writing text to standard output. The arguments are scanned
 * from the first one after the program name, and whichever of these options comes first decides.
 * With neither option, nothing is printed and the client starts.
 */
#include "windows/CommandLine.h"

#include "windows/common/Product.h"

#include <QString>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <cstdio>
#include <cstring>

namespace {

constexpr char ProgramName[] = "yunfan-client";

QString versionText()
{
    return u"%1（%2）%3\nQt %4\nQt WebEngine %5：Chromium %6，安全补丁级别 %7\n"_qs.arg(
        QString::fromLatin1(ProgramName), Product::clientName(), Product::fullVersion(),
        QString::fromLatin1(qVersion()), QString::fromLatin1(qWebEngineVersion()),
        QString::fromLatin1(qWebEngineChromiumVersion()),
        QString::fromLatin1(qWebEngineChromiumSecurityPatchVersion()));
}

QString helpText()
{
    return u"用法：%1 [选项]\n"
           u"%2：打开云帆讯达企业短信平台的登录窗口，登录后在主窗口中使用平台的各项功能。\n"
           u"\n"
           u"选项：\n"
           u"  -h, --help   显示本说明后退出\n"
           u"  --version    显示客户端、Qt 和网页引擎（Chromium）的版本后退出\n"
           u"\n"
           u"其他参数一律忽略。\n"_qs.arg(QString::fromLatin1(ProgramName), Product::clientName());
}

int print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    // A write error that fflush reports becomes exit code 1; otherwise the code is 0.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    // For the arguments "-h --version", the loop returns at -h and prints only the help.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return print(versionText());
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return print(helpText());
    }
    return std::nullopt;
}
