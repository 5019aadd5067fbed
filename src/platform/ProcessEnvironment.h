#pragma once

namespace platform {

// The client keeps nothing between runs. The toolkit and the web engine write caches and
// runtime folders of their own unless told not to; this tells them, and must run before the
// application object is created.
void keepProcessOffDisk();

} // namespace platform
