#pragma once

class QWidget;

// Asks the window system to close the window, as its close box does: the window gets the close
// request the way a user's click delivers it.
void requestCloseAsUser(QWidget* window);
