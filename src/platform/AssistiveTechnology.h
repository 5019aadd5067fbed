#pragma once

namespace platform {

// Whether the desktop says that a screen reader or another assistive technology is at work for
// this session. Asks once, briefly: without an answer in a fraction of a second, or without the
// desktop's accessibility service, the answer is no. Needs the application object.
bool assistiveTechnologyActive();

} // namespace platform
