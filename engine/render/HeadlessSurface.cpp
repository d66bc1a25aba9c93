/*
 * Brings up EGL step by step: display, configuration, pbuffer, context, then makes the context
 * current on the calling thread. Each handle is stored as soon as it exists, so once the display
 * is initialised a failure at any step can call close() to undo just what was made. The size is
 * recorded last, so it is non-zero only for a surface that opened.
 */
#include "engine/render/HeadlessSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// eglGetError reports the latest EGL call and resets the code, so this must run directly after the
// call that failed.
std::string eglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

HeadlessSurface::~HeadlessSurface() { close(); }

bool HeadlessSurface::open(int width, int height, std::string* error) {
    close();
    // Asking without a display returns the client extensions, or null when EGL does not support
    // such a query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        *error = "EGL has no surfaceless platform (Mesa's libegl-mesa0 is needed)";
        return false;
    }
    // Extension functions need not be exported by the library, so the address is looked up at run
    // time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        *error = "EGL lacks eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        *error = eglErrorText("eglInitialize");
        return false;
    }
    // close() does nothing while display_ is null, so it is set only once there is an initialised
    // display to terminate.
    display_ = display;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is checked too. The requested sizes
    // are minimums, and the stencil bits are what clipping in the renderer relies on.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        *error = "no EGL configuration with an 8-bit RGBA pbuffer and a stencil buffer";
        close();
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface_ == EGL_NO_SURFACE) {
        *error = eglErrorText("eglCreatePbufferSurface");
        // The error text is already built at this point; the EGL calls in close() would replace
        // the code it reports.
        surface_ = nullptr;
        close();
        return false;
    }
    // eglCreateContext makes a context for the API currently bound, and the attribute below asks
    // for version 2 of OpenGL ES.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        *error = eglErrorText("eglCreateContext");
        context_ = nullptr;
        close();
        return false;
    }
    if (!eglMakeCurrent(display, surface_, surface_, context_)) {
        *error = eglErrorText("eglMakeCurrent");
        close();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void HeadlessSurface::close() {
    if (!display_) return;
    // The context is released first, because EGL puts off destroying a context or surface that is
    // still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
    // Cleared handles make a second close() harmless, so open(), its failure paths and the
    // destructor can all call it.
    display_ = surface_ = context_ = nullptr;
    width_ = height_ = 0;
}

}  // namespace engine
