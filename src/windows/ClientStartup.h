#pragma once

class QApplication;

// Process settings that must be made before the application object exists: the engine's
// switches, the language.
void prepareClientProcess();

// Settings of the application object: language, no quitting when the last window closes
// (during the hand-over from the login window no window is visible; only the exit command or
// the close of the last window by the user ends the program), and how the windows draw.
void configureClientApplication(QApplication& app);
