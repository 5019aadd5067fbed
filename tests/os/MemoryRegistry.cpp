/*
 * Holds test values in nested maps, the outer keyed by root and lower-cased path, the inner by
 * lower-cased value name, plus a set of refused key ids. readValue checks key presence, refusal,
 * value presence and capacity, in that order.
 */
#include "MemoryRegistry.h"

#include <algorithm>
#include <cctype>

namespace {

// Key and value names are not case-sensitive.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::string MemoryRegistry::keyId(std::int32_t root, const std::string& path)
{
    // Root 2 with path "Soft\X" gives "2\soft\x"; the root prefix keeps the same path under two
    // roots apart.
    return std::to_string(root) + '\\' + lowered(path);
}

void MemoryRegistry::setValue(std::int32_t root, const std::string& path, const std::string& name,
                              Stored value)
{
    m_keys[keyId(root, path)][lowered(name)] = std::move(value);
}

void MemoryRegistry::setText(std::int32_t root, const std::string& path, const std::string& name,
                             const std::string& text)
{
    // The NUL counts in the stored size, so 1023 characters take 1024 bytes.
    setValue(root, path, name, {RegSz, text + '\0'});
}

void MemoryRegistry::refuseAccess(std::int32_t root, const std::string& path)
{
    m_refused.insert(keyId(root, path));
}

platform::Registry::Value MemoryRegistry::readValue(std::int32_t root, const std::string& keyPath,
                                                    const std::string& valueName,
                                                    std::size_t capacity)
{
    Value value;
    const std::string id = keyId(root, keyPath);
    const auto key = m_keys.find(id);
    // A refused key with no value set under it reads as missing, since refusal is checked only
    // once the key is found.
    if (key == m_keys.end())
        return value;
    if (m_refused.count(id)) {
        value.outcome = Outcome::Refused;
        return value;
    }
    const auto found = key->second.find(lowered(valueName));
    if (found == key->second.end()) {
        value.outcome = Outcome::NoValue;
        return value;
    }
    value.type = found->second.type;
    value.size = found->second.data.size();
    // Type and size are filled in even here; data is left empty.
    if (value.size > capacity) {
        value.outcome = Outcome::TooLarge;
    } else {
        value.outcome = Outcome::Read;
        value.data = found->second.data;
    }
    return value;
}
