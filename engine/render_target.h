#pragma once
// An off-screen target of w x h pixels into which a node tree is drawn.
// Its texture follows the bottom-up convention: a sprite made from it shows
// the picture upside down unless flipped vertically. The saved PNG is upright.
// Saving reads the picture back at once and leaves the rest (encoding it and
// replacing the file through safe_file, on a worker) to engine/background_save,
// which logs a failure and writes a "file" trace record {path, bytes} for a
// success; a failed save never leaves a truncated file.

#include "engine/node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // Saves as PNG with alpha under a bare name in the writable folder, and
    // waits until the file is in place (or the save has failed).
    bool saveToFile(const std::string& name);
    // The same, but returns once the picture is read back: the target can
    // be drawn into again at once. False only for a name that is not a
    // plain file name (logged); how the save went is told later (see
    // engine/background_save.h).
    bool saveInBackground(const std::string& name);
    std::shared_ptr<Texture> texture() const { return texture_; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    RenderTarget() = default;
    // The target's pixels as stored (rows bottom-up, colours multiplied by
    // alpha); empty when read, else why not.
    std::string readBack(std::vector<std::uint8_t>& px);
    std::shared_ptr<Texture> texture_;
    int w_ = 0, h_ = 0;
    bool active_ = false;
};

}  // namespace engine
