#pragma once

#include "windows/common/ImageList.h"

// The store of the application icon, which the login window and the main window wear.
// Loaded on first use and kept for the life of the process.
namespace icoForm {

// Image 1 is the application icon (48, 32 and 16 pixels).
const ImageList& ImageList1();

} // namespace icoForm
