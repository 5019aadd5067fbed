#pragma once

#include <QIcon>

// The store of the application icon, which the login window and the main window wear.
// Loaded on first use and kept for the life of the process.
namespace IconStore {

// Drawn for 16 to 256 pixels: the title bar and the task bar take the size they need at the
// screen's scale.
QIcon applicationIcon();

} // namespace IconStore
