#pragma once
// The application object the platform layer talks to. The game derives one
// and creates exactly one instance from its start-up hook.

namespace engine {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    virtual void initGLContextAttrs() {}
    // Runs the start-up sequence; returns true when the game can run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& a);
    static GLContextAttrs glContextAttrs();
};

}  // namespace engine
