#pragma once

#include "platform/Registry.h"

#include <map>
#include <set>

namespace platform {

// A registry held in memory: keys and values of any type and size that its owner puts in. It can
// refuse access to a key, or any access that asks for more than reading.
class MemoryRegistry : public Registry
{
public:
    struct Stored
    {
        std::uint32_t type;
        std::string data;
    };

    void setValue(std::int32_t root, const std::string& path, const std::string& name,
                  Stored value);
    // A text value as Windows stores it, with its terminating NUL.
    void setText(std::int32_t root, const std::string& path, const std::string& name,
                 const std::string& text);
    void removeKey(std::int32_t root, const std::string& path);
    void refuseAccess(std::int32_t root, const std::string& path);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Keys opened and not closed yet.
    int openKeys() const { return m_openKeys; }

    Value readValue(std::int32_t root, const std::string& keyPath, const std::string& valueName,
                    std::size_t capacity) override;

private:
    static std::string keyId(std::int32_t root, const std::string& path);

    std::map<std::string, std::map<std::string, Stored>> m_keys;
    std::set<std::string> m_refused;
    int m_openKeys = 0;
    bool m_readOnly = false;
};

} // namespace platform
