/*
 * Probes OpenGL with a throwaway context on an offscreen surface and reads the driver's renderer
 * name. It switches Qt Quick to its software scene graph when that name is empty or matches a
 * known processor renderer.
 */
#include "browser/SoftwareScene.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QString>
#include <algorithm>
#include <array>

namespace {

// The renderer's name, or empty text when no OpenGL context can be made.
QString openGlRenderer()
{
    QOpenGLContext context;
    // Any failure gives empty text, which drawWithoutSoftwareOpenGl treats as no OpenGL.
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = QString::fromLatin1(name ? name : "");
    context.doneCurrent();
    return renderer;
}

} // namespace

bool isSoftwareRenderer(const QString& renderer)
{
    static constexpr std::array names = {
        u"llvmpipe",    u"softpipe",    u"software rasterizer", u"swrast",
        u"swiftshader", u"gdi generic", u"basic render driver"};
    return std::any_of(names.begin(), names.end(), [&](const char16_t* name) {
        // A case-insensitive substring match, so names such as "Mesa llvmpipe" or "LLVMPIPE" both
        // match.
        return renderer.contains(QStringView(name), Qt::CaseInsensitive);
    });
}

void drawWithoutSoftwareOpenGl()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    const QString renderer = openGlRenderer();
    if (renderer.isEmpty() || isSoftwareRenderer(renderer))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
