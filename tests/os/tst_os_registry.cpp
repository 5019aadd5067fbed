// The registry read of the operating-system layer and GetKeyValue on it, held to one table.
//
// Windows: the system's registry, with the table written into the test's Wine prefix by
// `reg add` beforehand (this program prints the commands: --reg-add), and the system's lookup of
// its system-information program on it.
// Linux: there is no registry. The table holds the registry in memory that the tests of what
// reads the registry use there (MemoryRegistry) to what Windows does.
#include "Check.h"
#include "MemoryRegistry.h"
#include "RegistryTable.h"
#include "platform/KeyValue.h"
#include "platform/SystemInfoProgram.h"

#include <cstring>

using platform::Registry;

namespace {

constexpr std::int32_t Hklm = Registry::HkeyLocalMachine;

Registry& registryUnderTest()
{
#ifdef _WIN32
    return Registry::system();
#else
    static MemoryRegistry filled = [] {
        MemoryRegistry registry;
        for (const auto& entry : registryTable::entries()) {
            if (entry.regType.empty())
                continue;
            // What Windows keeps: text with its NUL, numbers and bytes as they are.
            std::string stored = entry.data;
            if (entry.outcome == Registry::Outcome::TooLarge)
                stored = entry.regData + '\0';
            registry.setValue(Hklm, registryTable::Key, entry.name, {entry.type, stored});
        }
        return registry;
    }();
    return filled;
#endif
}

// Where the prefix's registry names the system-information program.
const std::string SystemInfoPath = "C:\\windows\\system32\\msinfo32.exe";

void printRegAdd()
{
    // One value a line: key, name, type and data, separated by tabs.
    for (const auto& entry : registryTable::entries()) {
        if (entry.regType.empty())
            continue;
        std::printf("HKLM\\%s\t%s\t%s\t%s\n", registryTable::Key.c_str(), entry.name.c_str(),
                    entry.regType.c_str(), entry.regData.c_str());
    }
    std::printf("HKLM\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\tPATH\tREG_SZ\t%s\n",
                SystemInfoPath.c_str());
}

} // namespace

TEST_CASE(missingKey)
{
    const auto value = registryUnderTest().readValue(Hklm, registryTable::MissingKey, "PATH", 1024);
    CHECK_EQ(value.outcome, Registry::Outcome::NoKey);
    CHECK(value.data.empty());
}

TEST_CASE(valueTable)
{
    for (const auto& entry : registryTable::entries()) {
        const check::Row row(entry.row);
        const auto value = registryUnderTest().readValue(Hklm, registryTable::Key, entry.name,
                                                         registryTable::Capacity);
        CHECK_EQ(value.outcome, entry.outcome);
        if (entry.outcome == Registry::Outcome::Read) {
            CHECK_EQ(value.type, entry.type);
            CHECK_EQ(value.data, entry.data);
            CHECK_EQ(value.size, entry.data.size());
        } else if (entry.outcome == Registry::Outcome::TooLarge) {
            CHECK(value.size > registryTable::Capacity);
            CHECK(value.data.empty());
        } else {
            CHECK(value.data.empty());
        }
    }
}

TEST_CASE(namesAreNotCaseSensitive)
{
    std::string key = registryTable::Key;
    for (char& c : key)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto value = registryUnderTest().readValue(Hklm, key, "TEXT", registryTable::Capacity);
    CHECK_EQ(value.outcome, Registry::Outcome::Read);
}

TEST_CASE(getKeyValueTable)
{
    for (const auto& entry : registryTable::entries()) {
        const check::Row row(entry.row);
        std::string keyVal = registryTable::Unchanged;
        CHECK_EQ(platform::GetKeyValue(registryUnderTest(), Hklm, registryTable::Key, entry.name,
                                       keyVal),
                 entry.keyValueRead);
        CHECK_EQ(keyVal, entry.keyValue);
    }
    std::string keyVal = registryTable::Unchanged;
    CHECK(!platform::GetKeyValue(registryUnderTest(), Hklm, registryTable::MissingKey, "PATH",
                                 keyVal));
    CHECK_EQ(keyVal, std::string());
}

#ifdef _WIN32
TEST_CASE(systemInfoProgramFromTheRegistry)
{
    CHECK_EQ(platform::SystemInfoProgram::system().find().value_or("none"), SystemInfoPath);
}
#endif

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--reg-add") == 0) {
        printRegAdd();
        return 0;
    }
    return check::runAll();
}
