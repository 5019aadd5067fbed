#pragma once

#include "platform/Registry.h"

#include <map>
#include <set>

// A registry held in memory, for the tests of what reads the registry where there is none
// (Linux): keys and values of any type and size that the test puts in, and keys that refuse to
// be read.
class MemoryRegistry final : public platform::Registry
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
    void refuseAccess(std::int32_t root, const std::string& path);

    Value readValue(std::int32_t root, const std::string& keyPath, const std::string& valueName,
                    std::size_t capacity) override;

private:
    static std::string keyId(std::int32_t root, const std::string& path);

    std::map<std::string, std::map<std::string, Stored>> m_keys;
    std::set<std::string> m_refused;
};
