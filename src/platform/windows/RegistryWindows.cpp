/*
 * Reads one registry value into a buffer of the caller's size and reports whether the key, the
 * value or enough room was missing; the key is opened read-only and closed before the outcome is
 * worked out.
 */
#include "platform/Registry.h"

#include <vector>
#include <windows.h>

namespace platform {
namespace {

class WindowsRegistry final : public Registry
{
public:
    Value readValue(std::int32_t root, const std::string& keyPath, const std::string& valueName,
                    std::size_t capacity) override
    {
        Value value;
        HKEY key = nullptr;
        // Sign-extended through LONG_PTR, the same way the predefined root keys are formed, so a
        // negative 32-bit root gives the right handle on 64-bit builds.
        const HKEY rootKey = reinterpret_cast<HKEY>(static_cast<LONG_PTR>(root));
        const LONG opened = RegOpenKeyExA(rootKey, keyPath.c_str(), 0, KEY_READ, &key);
        if (opened != ERROR_SUCCESS) {
            value.outcome = opened == ERROR_ACCESS_DENIED ? Outcome::Refused : Outcome::NoKey;
            return value;
        }

        // One byte more than asked for, so that a buffer of zero bytes is still a buffer.
        std::vector<char> buffer(capacity + 1, '\0');
        DWORD type = 0;
        DWORD size = DWORD(capacity);
        const LONG read = RegQueryValueExA(key, valueName.c_str(), nullptr, &type,
                                           reinterpret_cast<LPBYTE>(buffer.data()), &size);
        RegCloseKey(key);
        value.type = type;
        value.size = size;
        // A value larger than capacity gives TooLarge, with size holding the length it needs:
        // capacity 4 for a 10-byte value reports 10 and keeps no data.
        if (read == ERROR_MORE_DATA || (read == ERROR_SUCCESS && size > capacity))
            value.outcome = Outcome::TooLarge;
        else if (read != ERROR_SUCCESS)
            value.outcome = Outcome::NoValue;
        else {
            value.outcome = Outcome::Read;
            value.data.assign(buffer.data(), size);
        }
        return value;
    }
};

} // namespace

Registry& Registry::system()
{
    static WindowsRegistry registry;
    return registry;
}

} // namespace platform
