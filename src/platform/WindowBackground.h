#pragma once

class QWidget;
class QColor;

namespace platform {

// Gives the top-level window of `window` a background the window system fills in at once, so
// that a window just shown is never a hollow or black frame while its first picture is drawn.
// Creates the native window when it does not exist yet. Does nothing where the window system
// has no such background.
void setNativeBackground(QWidget* window, const QColor& colour);

} // namespace platform
