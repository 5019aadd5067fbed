// Finding the system-information program: Windows' lookup through the registry (on a registry in
// memory, natively and under Wine), and on Linux the search of PATH.
#include "Check.h"
#include "MemoryRegistry.h"
#include "platform/RegisteredSystemInfo.h"
#include "platform/SystemInfoProgram.h"

#include <optional>
#include <set>
#include <string>

#ifndef _WIN32
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#endif

using platform::Registry;

namespace {

constexpr std::int32_t Hklm = Registry::HkeyLocalMachine;
const std::string ToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string Tool = "C:\\Windows\\System32\\msinfo32.exe";
const std::string Folder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
const std::string InFolder = Folder + "\\MSINFO32.EXE";

struct Lookup
{
    const char* row;
    // What the registry holds: the tool's path (lookup 1) and the tool's folder (lookup 2), with
    // their types; an empty text is no value.
    std::string tool;
    std::uint32_t toolType;
    bool toolRefused;
    std::string folder;
    bool fileInFolder;
    std::optional<std::string> found;
};

} // namespace

TEST_CASE(registeredLookup)
{
    const Lookup table[] = {
        {"lookup 1 names the path as it stands", Tool, Registry::RegSz, false, Folder, true, Tool},
        {"lookup 1 names a file that is not there", Tool, Registry::RegSz, false, Folder, false,
         Tool},
        {"lookup 1 refused, lookup 2 tried", Tool, Registry::RegSz, true, Folder, true, InFolder},
        {"lookup 2 with the tool", "", Registry::RegSz, false, Folder, true, InFolder},
        {"lookup 2 without the tool", "", Registry::RegSz, false, Folder, false, std::nullopt},
        {"nothing registered", "", Registry::RegSz, false, "", false, std::nullopt},
        // A value of another type is read, and gives no text: the path is empty.
        {"lookup 1 of another type", Tool, Registry::RegExpandSz, false, "", false, ""},
        {"lookup 1 a number", "\x05\x01\x00\x00", Registry::RegDword, false, "", false, "261"},
    };
    for (const Lookup& lookup : table) {
        const check::Row row(lookup.row);
        MemoryRegistry registry;
        if (!lookup.tool.empty()) {
            const std::string stored =
                lookup.toolType == Registry::RegDword ? lookup.tool : lookup.tool + '\0';
            registry.setValue(Hklm, ToolKey, "PATH", {lookup.toolType, stored});
        }
        if (lookup.toolRefused)
            registry.refuseAccess(Hklm, ToolKey);
        if (!lookup.folder.empty())
            registry.setText(Hklm, LocationKey, "MSINFO", lookup.folder);
        std::set<std::string> asked;
        platform::RegisteredSystemInfo program(registry, [&](const std::string& path) {
            asked.insert(path);
            return lookup.fileInFolder && path == InFolder;
        });
        CHECK_EQ(program.find().value_or("none"), lookup.found.value_or("none"));
        // The path of lookup 1 is taken as it stands; only lookup 2's file is looked for.
        CHECK(asked.empty() || asked == std::set<std::string>{InFolder});
    }
}

#ifndef _WIN32
namespace fs = std::filesystem;

namespace {

// Folders of programs for PATH, removed again at the end.
class ProgramFolders
{
public:
    ProgramFolders()
        : m_root(fs::temp_directory_path() / ("yf-sysinfo-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    ~ProgramFolders() { fs::remove_all(m_root); }
    ProgramFolders(const ProgramFolders&) = delete;
    ProgramFolders& operator=(const ProgramFolders&) = delete;

    std::string folder(const std::string& name)
    {
        fs::create_directories(m_root / name);
        return (m_root / name).string();
    }
    std::string program(const std::string& folderName, const std::string& name,
                        bool executable = true)
    {
        const fs::path path = fs::path(folder(folderName)) / name;
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, executable ? fs::perms::owner_all
                                         : fs::perms::owner_read | fs::perms::owner_write);
        return path.string();
    }

private:
    fs::path m_root;
};

// PATH set for as long as it lives.
class PathSetTo
{
public:
    explicit PathSetTo(const std::string& path)
    {
        const char* old = std::getenv("PATH");
        m_old = old ? old : "";
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathSetTo() { ::setenv("PATH", m_old.c_str(), 1); }
    PathSetTo(const PathSetTo&) = delete;
    PathSetTo& operator=(const PathSetTo&) = delete;

private:
    std::string m_old;
};

} // namespace

TEST_CASE(searchOfPath)
{
    ProgramFolders folders;
    const std::string a = folders.folder("a");
    const std::string b = folders.folder("b");
    auto& program = platform::SystemInfoProgram::system();
    {
        const PathSetTo path(a + ':' + b);
        CHECK(!program.find().has_value());
    }
    // The preferred program wins over the folders' order; one that may not run, or a folder of
    // that name, is no program.
    folders.program("a", "lshw-gtk");
    const std::string kinfocenter = folders.program("b", "kinfocenter");
    folders.program("a", "hardinfo", false);
    fs::create_directories(fs::path(b) / "hardinfo2");
    {
        const PathSetTo path(a + "::" + b);
        CHECK_EQ(program.find().value_or("none"), kinfocenter);
    }
    // The first folder of PATH that has it.
    const std::string earlier = folders.program("a", "kinfocenter");
    {
        const PathSetTo path(a + ':' + b);
        CHECK_EQ(program.find().value_or("none"), earlier);
    }
    {
        const PathSetTo path("");
        CHECK(!program.find().has_value());
    }
}
#endif

int main()
{
    return check::runAll();
}
