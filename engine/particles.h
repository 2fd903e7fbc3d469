#pragma once
// Particle systems loaded from ".plist" files in the common particle
// designer format (an XML property list; gravity and radius emitter modes).
//
// Particles are emitted at the system node's origin and drawn with its world
// transform. Each particle remembers where the node stood in its parent when
// it was emitted: moving the node leaves live particles where they are in the
// parent (a dragged spray leaves its drops behind) while new ones start at the
// node's new place; the node's scale and rotation apply to all of them.
// Emission rate is maxParticles / particleLifespan per second. A system with a finite duration stops emitting; once it has no
// live particle left it is "finished": it is taken off the per-frame update,
// draws nothing and frees its particle storage, while the node itself stays
// in the tree for as long as its parent keeps it, unless it was told to
// leave its parent once finished (a burst nobody refers to afterwards).

#include "engine/node.h"
#include "engine/texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ParticleConfig;  // parsed plist (particles_config.h)

class ParticleSystem : public Node {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    // Null (and one clear log line) when the file cannot be read or parsed;
    // asked for again, the same broken file logs nothing more.
    static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
    const char* kind() const override { return "particles"; }

    void update(float dt) override;
    void draw(Renderer& r, const Affine& world) override;
    bool drawsNothing() const override;
    void describe(std::string& imageFile, std::string& text) const override;

    bool isActive() const;    // still emitting
    bool isFinished() const;  // done emitting and no live particle
    size_t liveParticles() const;
    size_t storageCapacity() const;  // 0 once finished
    void stopSystem();               // stop emitting; live particles fade out
    void resetSystem();              // start again
    // Once finished, the system removes itself from its parent (and is
    // destroyed at the start of the next frame). Off by default.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    // Called once when the system finishes, before it leaves its parent
    // (someone holding a pointer to it lets go there).
    void setOnFinished(std::function<void(ParticleSystem&)> fn) { onFinished_ = std::move(fn); }
    const std::string& file() const { return file_; }
    // The image every particle is drawn with.
    const std::shared_ptr<Texture>& texture() const;

    // What one live particle looks like now (tests and tools look at these).
    struct ParticleView {
        Vec2 position;  // centre, in this node's space
        float size;     // side of its square, in this node's units
        float rotation; // degrees, positive clockwise
        Color4F color;
        float timeToLive;
    };
    std::vector<ParticleView> particles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string file_;
    bool autoRemove_ = false;
    std::function<void(ParticleSystem&)> onFinished_;
};

}  // namespace engine
