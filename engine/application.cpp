/*
 * Tracks the most recently constructed Application in a global that only that object's destructor
 * clears, and holds GL attributes independently of any instance.
 */
#include "engine/application.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() { g_instance = this; }

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::instance() { return g_instance; }

void Application::setGLContextAttrs(const GLContextAttrs& a) { g_attrs = a; }

GLContextAttrs Application::glContextAttrs() { return g_attrs; }

}  // namespace engine
