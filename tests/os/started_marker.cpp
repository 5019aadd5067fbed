// Started by tst_os_desktop: leaves a file named after itself with ".started" added, then ends.
#include <cstdio>
#include <string>

int main(int, char* argv[])
{
    const std::string marker = std::string(argv[0]) + ".started";
    std::FILE* file = std::fopen(marker.c_str(), "w");
    if (!file)
        return 1;
    std::fclose(file);
    return 0;
}
