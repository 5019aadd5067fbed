#pragma once

class QApplication;

// Process settings that must be made before the application object exists: the engine's
// switches, the language.
void prepareClientProcess();

// Settings of the application object: language, no quitting when the last window closes
// (during the hand-over from the login window no window is visible; only the exit command or
// the close of the last window by the user ends the program), how the windows draw, and whether
// the engine makes the pages readable to assistive technologies (when the desktop has one at work).
void configureClientApplication(QApplication& app);
