#pragma once

namespace platform {

// Whether the session has a bus of its own. A session without one is not given one: asked for
// the session bus then, the bus library would start a bus daemon for the display, which outlives
// the client.
bool sessionHasBus();

} // namespace platform
