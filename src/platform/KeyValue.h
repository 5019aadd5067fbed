#pragma once

#include "platform/Registry.h"

#include <cstdint>
#include <string>

namespace platform {

// Reads one registry value as text into KeyVal: text values as they stand (without their
// terminating NUL), 32-bit numbers as their decimal text; a value of another type leaves KeyVal
// as it was. False, with KeyVal empty, when the key cannot be opened for reading or the value
// cannot be read into 1024 bytes.
bool GetKeyValue(Registry& registry, std::int32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

} // namespace platform
