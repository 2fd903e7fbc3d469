/*
 * Gathers triangles, already turned into target pixels, in one batch and sends them to SDL in a
 * single SDL_RenderGeometry call. Drawing methods map design units through designToPixels_ and
 * append by queue(), or a QuadWriter fills room opened in the same batch. The batch goes out when
 * the texture or blend mode changes and before the target is switched, read or presented, so the
 * order of drawing is kept. A frame runs from beginFrame to endFrame, with pushTarget and
 * popTarget nested in pairs between them.
 */
#include "engine/renderer.h"

#include "engine/director.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render_internal.h"
#include "engine/texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

namespace engine {

namespace {

// Not owned; a Renderer clears it on destruction if it is the one registered here.
Renderer* g_current = nullptr;

SDL_BlendMode sdl_blend(BlendMode b) {
    switch (b) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Premultiplied: {
        // Composed once and kept. Colours that already hold their alpha are added as they are: 128
        // at alpha 128 over 200 gives 128 + 200 * 127/255, about 228, where the ordinary blend
        // would multiply the 128 by alpha a second time.
        static const SDL_BlendMode pm = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        return pm;
    }
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Leaves new elements unwritten: the batch grows by room that QuadWriter
// fills right away (vertices and indices are plain data).
template <class T>
struct UnwrittenAllocator : std::allocator<T> {
    UnwrittenAllocator() = default;
    template <class U>
    UnwrittenAllocator(const UnwrittenAllocator<U>&) {}
    // The form used for an element made without arguments. `U` without parentheses leaves plain
    // data as it is in memory, while `U()` would zero it.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

SDL_Vertex make_vertex(Vec2 p, Color4B c, Vec2 uv) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {uv.x, uv.y};
    return v;
}

}  // namespace

struct Renderer::Impl {
    // What pushTarget replaced, so that popTarget can put it back without asking SDL.
    struct Saved {
        SDL_Texture* target;
        int w, h;
        Affine designToPixels;
    };
    // The batch being collected.
    SDL_Texture* tex = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::vector<SDL_Vertex, UnwrittenAllocator<SDL_Vertex>> verts;
    // Positions in `verts` counted from the start of the batch, three to a triangle.
    std::vector<int, UnwrittenAllocator<int>> indices;
    // Reused for every call: particles draw through them each frame.
    std::vector<SDL_Vertex> converted;  // drawTriangles' vertices in pixels
    std::vector<int> kept;              // queue's usable triangles
    // Render targets in use, innermost last; `target` is the current one.
    std::vector<Saved> stack;
    // Null while drawing goes to the window.
    SDL_Texture* target = nullptr;
};

Renderer* current_renderer() { return g_current; }
void set_current_renderer(Renderer* r) { g_current = r; }

// With a null `sdl` the size stays at the header's 768 x 1024, so the transform is still usable
// without a renderer.
Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), impl_(std::make_unique<Impl>()) {
    int w = targetW_, h = targetH_;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    setTargetSize(w, h, true);
}

// The last batch is still sent, so the SDL renderer has to outlive this object.
Renderer::~Renderer() {
    flush();
    if (g_current == this) g_current = nullptr;
}

// Each axis has its own scale, so the design fills the target exactly, stretched if the
// proportions differ. With a 768 x 1024 design on 1536 x 2048 pixels and flipY, both scales are 2:
// design (0,0) goes to pixel (0,2048) and (768,1024) to (1536,0). A design size of zero gives
// scale 1 instead of a division by zero.
void Renderer::setTargetSize(int pixelW, int pixelH, bool flipY) {
    targetW_ = pixelW;
    targetH_ = pixelH;
    Size design = director().designResolution();
    float sx = design.width > 0 ? pixelW / design.width : 1;
    float sy = design.height > 0 ? pixelH / design.height : 1;
    designToPixels_ = flipY ? Affine{sx, 0, 0, -sy, 0, float(pixelH)} : Affine::scaling(sx, sy);
}

bool Renderer::windowArea(PixelRect& out, bool* bordered) const {
    int w = 0, h = 0;
    if (!sdl_ || SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return false;
    out = {0, 0, w, h};
    if (bordered) *bordered = false;
    // A rectangle left over from a bigger drawable is not used.
    if (picture_.w > 0 && picture_.h > 0 && picture_.x >= 0 && picture_.y >= 0 && picture_.x + picture_.w <= w &&
        picture_.y + picture_.h <= h) {
        out = picture_;
        // The rectangle lies inside the drawable here, so an equal size also means an equal
        // position and no border.
        if (bordered) *bordered = out.w != w || out.h != h;
    }
    return true;
}

void Renderer::beginFrame() {
    // Sent before the counter is reset and the target changed: leftovers belong to the old target
    // and must not count as this frame's draw calls.
    flush();
    resetDrawCalls();
    if (!sdl_) return;
    impl_->stack.clear();
    impl_->target = nullptr;
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    PixelRect area;
    bool bordered = false;
    const bool known = windowArea(area, &bordered);
    // The picture itself starts black, as a window without a border does.
    const Color4B clear = bordered ? border_ : Color4B{0, 0, 0, 255};
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(sdl_);
    // Without a known size the viewport stays the whole window and the previous size and transform
    // remain in force.
    if (!known) return;
    const SDL_Rect viewport{area.x, area.y, area.w, area.h};
    SDL_RenderSetViewport(sdl_, &viewport);
    setTargetSize(area.w, area.h, true);
    if (bordered) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderFillRect(sdl_, nullptr);
    }
}

void Renderer::endFrame() {
    // Queued drawing has to go out before presenting, or it would miss this frame.
    flush();
    if (!sdl_) return;
    SDL_RenderPresent(sdl_);
    if (afterPresent_) afterPresent_();
}

void Renderer::flush() {
    Impl& b = *impl_;
    if (b.verts.empty()) return;
    if (sdl_) {
        SDL_BlendMode mode = sdl_blend(b.blend);
        // SDL takes the blend mode from the texture for textured geometry and from the renderer
        // for plain colour.
        if (b.tex)
            SDL_SetTextureBlendMode(b.tex, mode);
        else
            SDL_SetRenderDrawBlendMode(sdl_, mode);
        if (SDL_RenderGeometry(sdl_, b.tex, b.verts.data(), int(b.verts.size()), b.indices.data(),
                               int(b.indices.size())) != 0)
            debug_log("Renderer: drawing failed: %s", SDL_GetError());
    }
    // Counted even when SDL reports an error or there is no SDL renderer. The batch is dropped in
    // those cases too, not tried again; `tex` and `blend` keep their old values, which matter only
    // while `verts` holds something.
    ++drawCalls_;
    b.verts.clear();
    b.indices.clear();
}

// Has to run before the texture is destroyed, since the batch holds only the bare pointer.
void Renderer::forgetTexture(SDL_Texture* t) {
    if (t && impl_->tex == t) flush();
}

// Works in two passes: the first picks the usable triangles and measures their bounding box, the
// second copies into the batch. Without indices the vertices are taken three by three.
void Renderer::queue(SDL_Texture* tex, BlendMode blend, const SDL_Vertex* verts, int count, const int* indices,
                     int indexCount) {
    // Triangles are taken one by one: one with a corner that is not a number
    // or not among `verts` is left out, the others are drawn.
    auto usable = [&](int k) {
        return k >= 0 && k < count && std::isfinite(verts[k].position.x) && std::isfinite(verts[k].position.y);
    };
    Impl& b = *impl_;
    std::vector<int>& kept = b.kept;
    kept.clear();
    // The box covers the whole call, so one triangle in view keeps the others too. On a 768-wide
    // target, a quad from x 770 to 800 has minX past the edge and is dropped, as is a shape with
    // no width or height.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    const int n = indexCount > 0 ? indexCount : count;
    // One or two entries left at the end make no triangle: with n = 8 the loop runs for 0 and 3
    // and ignores the last two.
    for (int i = 0; i + 2 < n; i += 3) {
        const int corners[3] = {indexCount > 0 ? indices[i] : i, indexCount > 0 ? indices[i + 1] : i + 1,
                                indexCount > 0 ? indices[i + 2] : i + 2};
        if (!usable(corners[0]) || !usable(corners[1]) || !usable(corners[2])) continue;
        for (int k : corners) {
            minX = std::min(minX, verts[k].position.x);
            maxX = std::max(maxX, verts[k].position.x);
            minY = std::min(minY, verts[k].position.y);
            maxY = std::max(maxY, verts[k].position.y);
            kept.push_back(k);
        }
    }
    // Nothing of it on the target: no draw call at all.
    if (kept.empty() || maxX <= 0 || maxY <= 0 || minX >= targetW_ || minY >= targetH_ || minX == maxX ||
        minY == maxY)
        return;

    if (!b.verts.empty() && (b.tex != tex || b.blend != blend)) flush();
    b.tex = tex;
    b.blend = blend;
    // Shifts the caller's indices past what is already queued: after 8 vertices, a quad's 0 1 2 0
    // 2 3 becomes 8 9 10 8 10 11. Unused vertices are copied as well, so that this one offset
    // holds for all.
    const int base = int(b.verts.size());
    for (int k = 0; k < count; ++k) {
        SDL_Vertex v = verts[k];
        if (!usable(k)) v.position = {0, 0};  // left out above; SDL must not see it either
        b.verts.push_back(v);
    }
    for (int k : kept) b.indices.push_back(base + k);
}

// The returned pointers go straight into the batch's vectors, so nothing may queue or flush until
// closeQuads: growth could move the storage, and a flush would send room not yet filled.
void Renderer::openQuads(SDL_Texture* tex, BlendMode blend, size_t quads, SDL_Vertex*& verts, int*& indices,
                         int& base) {
    Impl& b = *impl_;
    if (!b.verts.empty() && (b.tex != tex || b.blend != blend)) flush();
    b.tex = tex;
    b.blend = blend;
    const size_t v0 = b.verts.size(), i0 = b.indices.size();
    b.verts.resize(v0 + 4 * quads);
    b.indices.resize(i0 + 6 * quads);
    verts = b.verts.data() + v0;
    indices = b.indices.data() + i0;
    base = int(v0);
}

// Cuts the unused room off the end, so the kept quads must be the first ones. With 10 opened and 7
// kept, 12 vertices and 18 indices go.
void Renderer::closeQuads(size_t quads, size_t kept) {
    Impl& b = *impl_;
    b.verts.resize(b.verts.size() - 4 * (quads - kept));
    b.indices.resize(b.indices.size() - 6 * (quads - kept));
}

QuadWriter::QuadWriter(Renderer& r, Texture* tex, BlendMode blend, size_t maxQuads)
    : r_(r), blend_(blend), w_(float(r.targetW_)), h_(float(r.targetH_)), max_(maxQuads) {
    // Without a texture, an SDL renderer or a GPU copy, `ready_` is not set here and open()
    // refuses.
    if (!tex || !r.sdl_) return;
    gpu_ = tex->gpu(r.sdl_);
    ready_ = gpu_ != nullptr;
    vTop_ = tex->bottomUp() ? 1.0f : 0.0f;
    vBottom_ = 1.0f - vTop_;
}

QuadWriter::~QuadWriter() {
    // The room used is what was opened less what is left: 10 with 3 left keeps 7.
    if (opened_) r_.closeQuads(max_, max_ - room_);
}

// Succeeds at most once per writer. The batch is touched only here, so a writer that is never
// opened causes no flush.
bool QuadWriter::open() {
    if (opened_ || !ready_ || max_ == 0) return false;
    opened_ = true;
    r_.openQuads(gpu_, blend_, max_, verts_, indices_, base_);
    room_ = max_;
    return true;
}

void Renderer::drawQuad(Texture* tex, const Affine& world, Size content, Color4B color, bool flipX, bool flipY,
                        BlendMode blend) {
    SDL_Texture* gpu = nullptr;
    if (tex) {
        gpu = tex->gpu(sdl_);
        // A texture that has no GPU copy draws nothing; only a null `tex` means a plain coloured
        // quad.
        if (!gpu) return;
    }
    // `world` applies first, then the step to pixels.
    const Affine m = designToPixels_ * world;
    const float w = content.width, h = content.height;
    // Image top-left (uv 0,0) sits at the content rectangle's top-left.
    float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0;
    // Unflipped, the top edge gets v 0 and the bottom edge v 1.
    float vTop = flipY ? 1.f : 0.f, vBottom = 1.f - vTop;
    SDL_Vertex v[4] = {
        make_vertex(m.apply({0, 0}), color, {u0, vBottom}),
        make_vertex(m.apply({w, 0}), color, {u1, vBottom}),
        make_vertex(m.apply({w, h}), color, {u1, vTop}),
        make_vertex(m.apply({0, h}), color, {u0, vTop}),
    };
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    queue(gpu, blend, v, 4, kQuad, 6);
}

void Renderer::drawRect(const Affine& world, Size content, Color4B color) {
    drawQuad(nullptr, world, content, color, false, false, BlendMode::Alpha);
}

void Renderer::drawTriangles(Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices,
                             BlendMode blend) {
    SDL_Texture* gpu = nullptr;
    if (tex) {
        gpu = tex->gpu(sdl_);
        if (!gpu) return;
    }
    // Shared between calls to save allocations; queue() copies out of it before returning.
    std::vector<SDL_Vertex>& out = impl_->converted;
    out.clear();
    for (const Vertex& v : verts) out.push_back(make_vertex(designToPixels_.apply(v.pos), v.color, v.uv));
    queue(gpu, blend, out.data(), int(out.size()), indices.data(), int(indices.size()));
}

void Renderer::drawTree(Node& root, const Affine& parentWorld) {
    root.visit(*this, parentWorld);
    flush();
}

void Renderer::pushTarget(SDL_Texture* target, int w, int h) {
    // Queued vertices are in the old target's pixels, so they must go out before the switch.
    flush();
    impl_->stack.push_back({impl_->target, targetW_, targetH_, designToPixels_});
    impl_->target = target;
    if (sdl_) SDL_SetRenderTarget(sdl_, target);
    targetW_ = w;
    targetH_ = h;
    designToPixels_ = Affine::identity();
}

void Renderer::popTarget() {
    flush();
    // A pop without a matching push, or after beginFrame has emptied the stack, changes no target.
    if (impl_->stack.empty()) return;
    Impl::Saved s = impl_->stack.back();
    impl_->stack.pop_back();
    impl_->target = s.target;
    if (sdl_) SDL_SetRenderTarget(sdl_, s.target);
    targetW_ = s.w;
    targetH_ = s.h;
    designToPixels_ = s.designToPixels;
}

bool Renderer::readSize(int& w, int& h) const {
    if (!sdl_) return false;
    if (impl_->target) {
        w = targetW_;
        h = targetH_;
        return true;
    }
    PixelRect area;  // the window: the picture, without its border
    if (!windowArea(area)) return false;
    w = area.w;
    h = area.h;
    return true;
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!readSize(w, h)) return false;
    rgba.resize(size_t(w) * size_t(h) * 4);
    return readPixels(rgba.data(), w, h);
}

bool Renderer::readPixels(uint8_t* rgba, int w, int h) {
    flush();
    int ownW = 0, ownH = 0;
    // The caller sized the buffer for w x h, so any other size is refused before SDL writes to it.
    if (!readSize(ownW, ownH) || ownW != w || ownH != h) return false;
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba, w * 4) != 0) {
        debug_log("Renderer: cannot read pixels: %s", SDL_GetError());
        return false;
    }
    return true;
}

void ColorLayer::draw(Renderer& r, const Affine& world) {
    // The layer's own alpha is scaled by its opacity; the colours stay unmultiplied, as the Alpha
    // blend expects.
    r.drawRect(world, contentSize(), {color_.r, color_.g, color_.b, mul255(color_.a, opacity())});
}

}  // namespace engine
