#include "windows/about/SystemInfoLauncher.h"

#include "platform/Registry.h"
#include "platform/Shell.h"
#include "windows/common/MessageBox.h"

namespace {

using platform::Registry;

constexpr std::size_t BufferSize = 1024;

// Bytes of a little-endian number, as many as the value kept.
quint64 littleEndianNumber(const QByteArray& bytes)
{
    quint64 number = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        number = (number << 8) | quint8(bytes[i]);
    return number;
}

} // namespace

SystemInfoLauncher::SystemInfoLauncher(platform::Registry& registry, platform::Shell& shell)
    : m_registry(registry), m_shell(shell)
{
}

bool SystemInfoLauncher::GetKeyValue(qint32 KeyRoot, const QString& KeyName,
                                     const QString& SubKeyRef, QString& KeyVal)
{
    // The key is opened for reading only: asking for more is refused to ordinary users.
    const Registry::Value value =
        m_registry.readValue(KeyRoot, KeyName.toLocal8Bit().toStdString(),
                             SubKeyRef.toLocal8Bit().toStdString(), BufferSize);
    if (value.outcome != Registry::Outcome::Read) {
        KeyVal.clear();
        return false;
    }

    QByteArray data = QByteArray::fromStdString(value.data);
    if (data.endsWith('\0'))
        data.chop(1);
    if (value.type == Registry::RegSz)
        KeyVal = QString::fromLocal8Bit(data);
    else if (value.type == Registry::RegDword)
        KeyVal = QString::number(littleEndianNumber(data));
    return true;
}

void SystemInfoLauncher::StartSysInfo(QWidget* owner)
{
    if (!startTool())
        MessageBox::tell(owner, u"此时系统信息不可用"_qs);
}

bool SystemInfoLauncher::startTool()
{
    // Every press searches afresh: nothing is kept between calls.
    QString toolPath;
    if (GetKeyValue(Registry::HkeyLocalMachine, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_qs,
                    u"PATH"_qs, toolPath))
        return m_shell.startProgram(toolPath);
    if (GetKeyValue(Registry::HkeyLocalMachine, u"SOFTWARE\\Microsoft\\Shared Tools Location"_qs,
                    u"MSINFO"_qs, toolPath)) {
        const QString tool = toolPath + u"\\MSINFO32.EXE"_qs;
        if (m_shell.ordinaryFileExists(tool))
            return m_shell.startProgram(tool);
    }
    return false;
}
