#pragma once

class QString;

// Whether the OpenGL renderer of that name (as the driver gives it) draws on the processor:
// Mesa's llvmpipe and softpipe, SwiftShader, Windows' GDI Generic and Basic Render Driver.
bool isSoftwareRenderer(const QString& renderer);

// Where OpenGL draws on the processor, or is missing, the web views draw their pages without it:
// OpenGL emulated on the processor compiles its shaders for every new window and passes each
// picture through the emulated pipeline, which made the main window's first page several times
// slower than a page command. Where a graphics card draws, nothing changes. A scene backend
// chosen by whoever started the program (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is kept. Call once
// the application object exists and before the first window.
void drawWithoutSoftwareOpenGl();
