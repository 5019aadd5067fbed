/*
 * Reports true only when the system call succeeds and the screen-reader flag is set.
 */
#include "platform/AssistiveTechnology.h"

#include <windows.h>

namespace platform {

bool assistiveTechnologyActive()
{
    BOOL screenReader = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &screenReader, 0) && screenReader;
}

} // namespace platform
