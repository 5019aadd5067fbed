#pragma once

class QCoreApplication;

// Loads Qt's own Simplified Chinese translations, so that standard buttons and the browser's
// menus speak the same language as the client's windows.
void installChineseTranslations(QCoreApplication& app);
