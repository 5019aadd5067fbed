// The registry read of the operating-system layer, held to one table on every system.
//
// Windows: the system's registry, with the table written into the test's Wine prefix by
// `reg add` beforehand (this program prints the commands: --reg-add).
// Linux: there is no registry. The system's view is a read-only MemoryRegistry that holds only
// where the system-information program is; the table runs against a MemoryRegistry filled with
// the bytes Windows stores, which is the part of the Linux backend that answers every read.
#include "Check.h"
#include "RegistryTable.h"
#include "platform/MemoryRegistry.h"

#include <cstring>

using platform::Registry;

namespace {

constexpr std::int32_t Hklm = Registry::HkeyLocalMachine;

Registry& registryUnderTest()
{
#ifdef _WIN32
    return Registry::system();
#else
    static platform::MemoryRegistry filled = [] {
        platform::MemoryRegistry registry;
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

void printRegAdd()
{
    for (const auto& entry : registryTable::entries()) {
        if (entry.regType.empty())
            continue;
        // One value a line: key, name, type and data, separated by tabs.
        std::printf("HKLM\\%s\t%s\t%s\t%s\n", registryTable::Key.c_str(), entry.name.c_str(),
                    entry.regType.c_str(), entry.regData.c_str());
    }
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

#ifndef _WIN32
TEST_CASE(linuxViewHoldsOnlyTheSystemInfoProgram)
{
    // Whatever this machine has installed, no other key exists in the system's view.
    const auto other = Registry::system().readValue(Hklm, registryTable::Key, "Text", 1024);
    CHECK_EQ(other.outcome, Registry::Outcome::NoKey);
    const auto tool = Registry::system().readValue(
        Hklm, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", 1024);
    if (tool.outcome == Registry::Outcome::Read) {
        CHECK_EQ(tool.type, Registry::RegSz);
        CHECK(tool.data.size() > 1 && tool.data.front() == '/' && tool.data.back() == '\0');
    } else {
        CHECK_EQ(tool.outcome, Registry::Outcome::NoKey);
    }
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
