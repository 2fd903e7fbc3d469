#pragma once
// Shared set-up for the engine's logic tests: a clean director, dispatcher
// and trace for every test, frames of 1/60 s, and a node that reports its
// own destruction.

#include "engine/director.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/trace.h"

#include <gtest/gtest.h>

namespace enginetest {

constexpr float kFrame = 1.0f / 60;

// A node that counts its timer calls and updates, and tells when it dies.
class Probe : public engine::Node {
public:
    explicit Probe(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Probe() override {
        if (destroyed_) *destroyed_ = true;
    }
    void fire(float) {
        ++fired;
        if (onFire) onFire();
    }
    void other(float) { ++otherFired; }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        if (onUpdate) onUpdate();
    }
    int fired = 0, otherFired = 0, updates = 0;
    float lastDt = 0;
    std::function<void()> onFire, onUpdate;

private:
    bool* destroyed_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    static void resetEngine() {
        engine::director().reset();
        engine::director().setViewPixelSize(768, 1024);
        engine::director().setDesignResolution(768, 1024);
        engine::trace().clear();
    }
    // Whole frames of 1/60 s each.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::director().beginFrame();
            engine::director().tick(kFrame);
        }
    }
    // A new running scene (replacing none) to hang nodes on.
    static engine::Scene* runScene() {
        engine::director().runWithScene(engine::Scene::create());
        return engine::director().runningScene();
    }
    static Probe* addProbe(engine::Node* parent, bool* destroyed = nullptr, int z = 0) {
        return parent->addChild(std::make_unique<Probe>(destroyed), z);
    }
};

}  // namespace enginetest
