#include "platform/WindowBackground.h"

namespace platform {

// The window class's own brush fills a new window there.
void setNativeBackground(QWidget*, const QColor&)
{
}

} // namespace platform
