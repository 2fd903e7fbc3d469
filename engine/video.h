#pragma once
// The view: an SDL window, or headless SDL's offscreen video driver (EGL with
// Mesa's software GL), with an accelerated SDL renderer drawing into it.
// Opening the view makes it the process's current renderer and tells the
// director the view's pixel size. SDL's video subsystem is started and shut
// down here; close the view before SDL_Quit().

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// Window: designW x designH, scaled down when needed so that the whole
// window, the window manager's frame included, fits the display's usable
// area (panels and docks left out), and centred in it; resizable. Headless: a designW x designH drawable. False (and
// a log line) when no accelerated renderer can be had, and for a window when
// there is no display: SDL fell back to its offscreen or dummy driver, which
// shows nothing, without SDL_VIDEODRIVER asking for it.
bool video_open(bool headless, const std::string& title, int designW, int designH);
// Drops every GPU copy of a texture, then the renderer and the window.
void video_close();
bool video_is_open();
bool video_is_headless();
SDL_Window* video_window();
// The SDL render driver in use ("opengles2", "opengl", ...), empty when closed.
const std::string& video_driver_name();
// Gives the open view's window the image asset `name` (a file in the assets
// folder) as its icon; the headless view reads it too, and shows it nowhere,
// and so does a call with no view (which answers false). The file goes
// through the checked PNG loader, as every image does. An image that cannot
// be read is a "missing" record and a log line, and the window keeps the
// system's icon.
bool video_set_icon(const std::string& name);

// A window's place on the screen, in screen pixels: its content (the
// drawable, without the frame), as SDL places and sizes windows.
struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
};
// The window manager's frame around a window's content, in pixels.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};
// Where the window of a designW x designH picture goes in the `usable` area:
// the design size, or when the content and `frame` would not fit, as big as
// fits in the design's proportions (each side rounded down); the frame
// centred in the area. An empty area gives the design size at its origin; a
// frame that leaves no room on a side is taken for a wrong report and left
// out on that side.
WindowPlace fit_window(WindowPlace usable, WindowFrame frame, int designW, int designH);

// Window only: desktop fullscreen on and off.
void video_toggle_fullscreen();
// Re-reads the drawable size (after a resize): the picture keeps the design
// proportions, as big as fits and centred, with a border around it (a
// letterbox); the director's view is the picture.
void video_sync_size();
// The picture's rectangle in the drawable's pixels (top-left origin); false
// when there is no view.
bool video_picture_rect(int& x, int& y, int& w, int& h);
// The colour around the picture (black unless set).
void video_set_border_color(uint8_t r, uint8_t g, uint8_t b);

// Waits until the driver has finished everything drawn so far, so its
// pixels are really there (software GL draws behind the caller's back).
void video_finish_drawing();

// The pixels drawn into the picture so far this frame, RGBA, top row first.
// In a window read them before the frame is presented.
bool video_read_pixels(std::vector<uint8_t>& rgba, int& w, int& h);
// Saves the current frame as a designW x designH PNG (scaled when the
// drawable has another size), replacing `path` whole. False and a log line on
// failure.
bool video_save_frame(const std::string& path);

}  // namespace engine
