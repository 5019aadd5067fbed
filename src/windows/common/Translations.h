#pragma once

class QCoreApplication;

// The client speaks Simplified Chinese whatever the system's language: the pages see zh-CN
// (the engine's interface language, navigator.language), and numbers, sizes and file types in
// Qt's dialogs are written the Chinese way. Must run before the application object and the
// browser exist: the engine takes its language once, when it starts.
void useChineseLocale();

// Loads Qt's own Simplified Chinese translations, so that standard buttons, the file and print
// dialogs and the browser's menus speak the same language as the client's windows.
void installChineseTranslations(QCoreApplication& app);
