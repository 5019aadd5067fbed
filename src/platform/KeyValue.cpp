#include "platform/KeyValue.h"

namespace platform {
namespace {

constexpr std::size_t BufferSize = 1024;

// Bytes of a little-endian number, as many as the value kept.
std::uint64_t littleEndianNumber(const std::string& bytes)
{
    std::uint64_t number = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        number = (number << 8) | static_cast<unsigned char>(*byte);
    return number;
}

} // namespace

bool GetKeyValue(Registry& registry, std::int32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal)
{
    // The key is opened for reading only: asking for more is refused to ordinary users.
    const Registry::Value value = registry.readValue(KeyRoot, KeyName, SubKeyRef, BufferSize);
    if (value.outcome != Registry::Outcome::Read) {
        KeyVal.clear();
        return false;
    }
    std::string data = value.data;
    if (!data.empty() && data.back() == '\0')
        data.pop_back();
    if (value.type == Registry::RegSz)
        KeyVal = data;
    else if (value.type == Registry::RegDword)
        KeyVal = std::to_string(littleEndianNumber(data));
    return true;
}

} // namespace platform
