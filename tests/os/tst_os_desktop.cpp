// Starting programs, the ordinary-file test and the working-set call of the operating-system
// layer, on the system's own calls.
#include "Check.h"
#include "platform/Desktop.h"
#include "platform/ProcessMemory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;
using platform::Desktop;

namespace {

#ifdef _WIN32
const char* const MarkerProgram = "started_marker.exe";
#else
const char* const MarkerProgram = "started_marker";
#endif

fs::path ownFolder()
{
#ifdef _WIN32
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
#else
    return fs::read_symlink("/proc/self/exe").parent_path();
#endif
}

// A fresh folder of this test's own, removed again at the end.
class Scratch
{
public:
    Scratch()
    {
        m_folder = fs::temp_directory_path() /
                   ("yf-os-test-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(m_folder);
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_folder;
};

// Waits, with a generous bound, until the file exists.
bool appears(const fs::path& file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

TEST_CASE(startsProgramInFolderWithSpace)
{
    const Scratch scratch;
    const fs::path folder = scratch.folder() / "system tools";
    fs::create_directories(folder);
    const fs::path program = folder / MarkerProgram;
    fs::copy_file(ownFolder() / MarkerProgram, program);

    CHECK(Desktop::system().startProgram(program.string()));
    CHECK(appears(fs::path(program.string() + ".started")));
}

TEST_CASE(refusesWhatIsNoProgramPath)
{
    const Scratch scratch;
    const fs::path folder = scratch.folder() / "system tools";
    fs::create_directories(folder);
    const fs::path program = folder / MarkerProgram;
    fs::copy_file(ownFolder() / MarkerProgram, program);

    // A path followed by words names no program; nothing is handed to a command interpreter.
    for (const std::string& path :
         {program.string() + " --and-more", program.string() + "\" \"" + program.string(),
          std::string(), (scratch.folder() / "missing").string()}) {
        const check::Row row(path);
        CHECK(!Desktop::system().startProgram(path));
    }
    CHECK(!fs::exists(program.string() + ".started"));
}

#ifdef _WIN32
TEST_CASE(startsOnlyProgramFiles)
{
    // The system would run a batch file through its command interpreter; each of these leaves a
    // marker when run.
    const Scratch scratch;
    const fs::path marker = scratch.folder() / "ran";
    for (const char* name : {"script.bat", "script.cmd"})
        std::ofstream(scratch.folder() / name) << "@echo ran> \"" << marker.string() << "\"\r\n";
    for (const char* extension : {".bat", ".cmd", ".BAT", ".bat.", ".bat "}) {
        const std::string path = (scratch.folder() / "script").string() + extension;
        const check::Row row(path);
        CHECK(!Desktop::system().startProgram(path));
    }
    // A program under another name, and one named without its extension, which the system
    // would complete with ".exe".
    const fs::path program = scratch.folder() / MarkerProgram;
    fs::copy_file(ownFolder() / MarkerProgram, program);
    fs::copy_file(program, scratch.folder() / "marker.com");
    for (const fs::path& path :
         {scratch.folder() / "marker.com", scratch.folder() / "started_marker",
          fs::path(program.string() + ":stream.exe")}) {
        const check::Row row(path.string());
        CHECK(!Desktop::system().startProgram(path.string()));
    }
    CHECK(!fs::exists(marker));

    // A program file, whatever the case of its extension.
    const fs::path upper = scratch.folder() / "MARKER.EXE";
    fs::copy_file(program, upper);
    CHECK(Desktop::system().startProgram(upper.string()));
    CHECK(appears(fs::path(upper.string() + ".started")));
}
#endif

TEST_CASE(ordinaryFileTest)
{
    const Scratch scratch;
    const fs::path file = scratch.folder() / "MSINFO32.EXE";
    std::ofstream(file) << "x";
    const fs::path folder = scratch.folder() / "folder";
    fs::create_directories(folder);
#ifdef _WIN32
    const fs::path hidden = scratch.folder() / "hidden.exe";
    std::ofstream(hidden) << "x";
    SetFileAttributesA(hidden.string().c_str(), FILE_ATTRIBUTE_HIDDEN);
    const fs::path system = scratch.folder() / "system.exe";
    std::ofstream(system) << "x";
    SetFileAttributesA(system.string().c_str(), FILE_ATTRIBUTE_SYSTEM);
    CHECK(!Desktop::system().ordinaryFileExists(system.string()));
    // A search pattern is no exact path.
    CHECK(!Desktop::system().ordinaryFileExists((scratch.folder() / "MSINFO*.EXE").string()));
#else
    const fs::path hidden = scratch.folder() / ".hidden";
    std::ofstream(hidden) << "x";
#endif
    CHECK(Desktop::system().ordinaryFileExists(file.string()));
    CHECK(!Desktop::system().ordinaryFileExists(hidden.string()));
    CHECK(!Desktop::system().ordinaryFileExists(folder.string()));
    CHECK(!Desktop::system().ordinaryFileExists((scratch.folder() / "missing.exe").string()));
    CHECK(!Desktop::system().ordinaryFileExists(std::string()));
}

TEST_CASE(trimWorkingSetKeepsMemoryIntact)
{
    // The system decides how much it takes back; what the client relies on is that its memory
    // is all there afterwards.
    std::vector<unsigned char> block(32 << 20);
    for (std::size_t i = 0; i < block.size(); i += 4096)
        block[i] = static_cast<unsigned char>(i >> 12);
    platform::ProcessMemory::system().TrimWorkingSet();
    bool intact = true;
    for (std::size_t i = 0; i < block.size(); i += 4096)
        intact = intact && block[i] == static_cast<unsigned char>(i >> 12);
    CHECK(intact);
}

int main()
{
    return check::runAll();
}
