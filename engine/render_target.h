#pragma once
// An off-screen target of w x h pixels into which a node tree is drawn.
// Its texture follows the bottom-up convention: a sprite made from it shows
// the picture upside down unless flipped vertically. The saved PNG is upright.
// Saving writes a temporary file and renames it, so a failed save never
// leaves a truncated file; a failure is logged. A successful save writes a
// "file" trace record {path, bytes}.

#include "engine/node.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

class RenderTarget {
public:
    ~RenderTarget();
    // Null when there is no renderer or the target cannot be made (logged).
    static std::unique_ptr<RenderTarget> create(int w, int h);
    void begin();            // clears to transparent and redirects drawing here
    void visit(Node& node);  // draws `node` and its subtree with its world transform
    void end();              // drawing goes back to the window
    // Saves as PNG with alpha under a bare name in the writable folder.
    bool saveToFile(const std::string& name);
    std::shared_ptr<Texture> texture() const { return texture_; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    RenderTarget() = default;
    std::shared_ptr<Texture> texture_;
    int w_ = 0, h_ = 0;
    bool active_ = false;
};

}  // namespace engine
