#pragma once
// Draws the scene graph through SDL's renderer with SDL_RenderGeometry, so any
// affine transform is drawn exactly. Design units are mapped to the current
// target: the window (exact fit, y flipped so y points up) or a render target.
// Quads that lie entirely outside the target cost no draw call.

#include "engine/geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Texture;
class Node;

enum class BlendMode { Alpha, Additive, Premultiplied };

struct Vertex {
    Vec2 pos;     // design units
    Color4B color;
    Vec2 uv;
};

class Renderer {
public:
    // Wraps an existing SDL renderer (not owned).
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    SDL_Renderer* sdl() const { return sdl_; }

    // Where the picture goes in the window's drawable, in pixels; the rest
    // is border. Empty (the default): the whole drawable.
    void setPictureRect(int x, int y, int w, int h) { picture_ = {x, y, w, h}; }
    void setBorderColor(Color4B c) { border_ = c; }

    // Starts a frame on the window: the border colour everywhere, then
    // drawing goes into the picture's rectangle.
    void beginFrame();
    void endFrame();  // presents, then calls the after-present hook if one is set
    // What ends a presented frame in the driver where presenting does not
    // (the headless view, engine/video.cpp); null for none.
    void setAfterPresent(void (*afterPresent)()) { afterPresent_ = afterPresent; }

    // A textured quad: the content rectangle (0,0)-(w,h) mapped by `world`,
    // uv over the whole texture (flips swap the uv).
    void drawQuad(Texture* tex, const Affine& world, Size content, Color4B color, bool flipX, bool flipY,
                  BlendMode blend = BlendMode::Alpha);
    // Solid rectangle.
    void drawRect(const Affine& world, Size content, Color4B color);
    // Arbitrary triangles (particles); positions already in design units.
    // A triangle with a corner that is not finite, or an index past `verts`,
    // is left out; the rest is drawn.
    void drawTriangles(Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices,
                       BlendMode blend);

    // Draws a whole tree (the running scene, or any node for a capture).
    void drawTree(Node& root, const Affine& parentWorld = Affine::identity());

    // The transform from design units to the current target's pixels.
    void setTargetSize(int pixelW, int pixelH, bool flipY);
    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

    // Queued quads of one texture and blend are sent as one SDL call; this
    // sends whatever is queued (done before reading or switching targets).
    void flush();
    // Redirects drawing into an SDL target texture of w x h pixels: one
    // design unit per pixel, y not flipped (texture row 0 is the bottom).
    // Pairs nest; pop goes back to the previous target.
    void pushTarget(SDL_Texture* target, int w, int h);
    void popTarget();
    // The current target's pixels, RGBA, in the target's row order (the
    // window: top row first; a pushed target: texture row 0 first).
    bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h);
    // The size in pixels readPixels gives for the current target.
    bool readSize(int& w, int& h) const;
    // The same pixels into a buffer of the caller's, w * h * 4 bytes for the
    // size readSize gives (false for any other).
    bool readPixels(uint8_t* rgba, int w, int h);
    // A GPU texture is about to be destroyed: queued drawing that uses it is
    // sent first.
    void forgetTexture(SDL_Texture* t);

private:
    friend class QuadWriter;  // render_internal.h
    struct Impl;
    // QuadWriter's room in the batch: `quads` quads of `tex` and `blend` after
    // what is queued (sent first when it is of another image or blend mode).
    void openQuads(SDL_Texture* tex, BlendMode blend, size_t quads, SDL_Vertex*& verts, int*& indices, int& base);
    // Ends the room: `kept` of the `quads` opened hold quads.
    void closeQuads(size_t quads, size_t kept);
    void queue(SDL_Texture* tex, BlendMode blend, const SDL_Vertex* verts, int count, const int* indices,
               int indexCount);

    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // The window's drawing area, the picture's rectangle when one is set;
    // `bordered`: whether the picture leaves a border around it.
    bool windowArea(PixelRect& out, bool* bordered = nullptr) const;

    SDL_Renderer* sdl_;
    PixelRect picture_;
    Color4B border_{0, 0, 0, 255};
    Affine designToPixels_;
    int targetW_ = 768, targetH_ = 1024;
    int drawCalls_ = 0;
    void (*afterPresent_)() = nullptr;
    std::unique_ptr<Impl> impl_;
};

// The process's renderer, null when nothing can be drawn (pure logic runs).
Renderer* current_renderer();
void set_current_renderer(Renderer* r);

}  // namespace engine
