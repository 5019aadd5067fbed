#include "platform/Registry.h"

#include <windows.h>

namespace platform {
namespace {

class WindowsRegistry final : public Registry
{
public:
    long OpenKey(qint32 root, const QByteArray& path, quint32 access, Key* key) override
    {
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExA(reinterpret_cast<HKEY>(static_cast<LONG_PTR>(root)),
                                          path.constData(), 0, access, &opened);
        *key = reinterpret_cast<Key>(opened);
        return result;
    }

    long QueryValue(Key key, const QByteArray& name, quint32* type, char* data,
                    quint32* size) override
    {
        DWORD valueType = 0;
        DWORD valueSize = *size;
        const LONG result =
            RegQueryValueExA(reinterpret_cast<HKEY>(key), name.constData(), nullptr, &valueType,
                             reinterpret_cast<LPBYTE>(data), &valueSize);
        *type = valueType;
        *size = valueSize;
        return result;
    }

    long CloseKey(Key key) override { return RegCloseKey(reinterpret_cast<HKEY>(key)); }
};

} // namespace

Registry& Registry::system()
{
    static WindowsRegistry registry;
    return registry;
}

} // namespace platform
