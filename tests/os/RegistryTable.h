#pragma once

#include "platform/Registry.h"

#include <string>
#include <vector>

// The registry values every backend is held to: how each is written with `reg add`, what a read
// of at most 1024 bytes (the system-information lookup's buffer) gives back, and what
// GetKeyValue makes of it.
namespace registryTable {

inline const std::string Key = "SOFTWARE\\Yunfan Test\\Values";
inline const std::string MissingKey = "SOFTWARE\\Yunfan Test\\No Such Key";
inline constexpr std::size_t Capacity = 1024;

struct Entry
{
    const char* row;
    std::string name;
    // As `reg add` takes them: /t type /d data. An empty type: the value is not written.
    std::string regType;
    std::string regData;
    // The read's outcome, and for a value that was read its type and bytes.
    platform::Registry::Outcome outcome;
    std::uint32_t type;
    std::string data;
    // GetKeyValue's answer, and the text it leaves in KeyVal (which holds Unchanged before).
    bool keyValueRead;
    std::string keyValue;
};

inline const std::string Unchanged = "unchanged";

inline std::vector<Entry> entries()
{
    using platform::Registry;
    using Outcome = Registry::Outcome;
    const std::string path = "C:\\Program Files\\Common Files\\msinfo32.exe";
    return {
        {"missing value", "Absent", "", "", Outcome::NoValue, 0, "", false, ""},
        {"REG_SZ", "Text", "REG_SZ", path, Outcome::Read, Registry::RegSz, path + '\0', true, path},
        // Read as stored: the variable is not expanded. GetKeyValue takes plain text only.
        {"REG_EXPAND_SZ", "Expandable", "REG_EXPAND_SZ", "%ProgramFiles%\\msinfo32.exe",
         Outcome::Read, Registry::RegExpandSz, std::string("%ProgramFiles%\\msinfo32.exe") + '\0',
         true, Unchanged},
        {"REG_DWORD", "Number", "REG_DWORD", "261", Outcome::Read, Registry::RegDword,
         std::string("\x05\x01\x00\x00", 4), true, "261"},
        {"REG_DWORD, high bit", "Large", "REG_DWORD", "2147483649", Outcome::Read,
         Registry::RegDword, std::string("\x01\x00\x00\x80", 4), true, "2147483649"},
        {"binary", "Bytes", "REG_BINARY", "0102FF00", Outcome::Read, Registry::RegBinary,
         std::string("\x01\x02\xFF\x00", 4), true, Unchanged},
        {"fills the buffer", "Fits", "REG_SZ", std::string(1023, 'x'), Outcome::Read,
         Registry::RegSz, std::string(1023, 'x') + '\0', true, std::string(1023, 'x')},
        {"longer than the buffer", "Long", "REG_SZ", std::string(1024, 'x'), Outcome::TooLarge,
         Registry::RegSz, "", false, ""},
        {"empty", "Empty", "REG_SZ", "", Outcome::Read, Registry::RegSz, std::string(1, '\0'), true,
         ""},
    };
}

} // namespace registryTable
