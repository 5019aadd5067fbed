#pragma once

class QApplication;

// Process settings that must be made before the application object exists: what the process
// keeps off the disk, the engine's start (see EngineStartup), the language.
void prepareClientProcess();

// Settings of the application object: names, language, no quitting when the last window closes
// (during the hand-over from the login window no window is visible; only the exit command or the
// close of the last window by the user ends the program), and the engine's start with the
// desktop's assistive technologies known.
void configureClientApplication(QApplication& app);
