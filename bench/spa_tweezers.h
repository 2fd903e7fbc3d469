#pragma once
// The spa's tweezers at work, for the benchmarks that play them: picked from
// the tray and held between the two hairs that stand side by side, so that
// every move plucks both again and bursts twice. The other hairs stay, so the
// step never ends.

#include "engine/director.h"
#include "engine/input.h"
#include "screens/spa/spa_screen_playarea.h"

#include <cstdio>

namespace bench {

// Picks the tweezers (their step made the due one) and holds them; `at`
// receives the two points a move goes between. False, with a line on
// stderr, when the tweezers were not picked.
inline bool hold_tweezers(spa_screen_playarea* spa, engine::Vec2 at[2]) {
    spa->tool_needto_use = 13;
    const engine::Rect icon = spa->tweezers_icon->worldBoundingBox();
    const engine::Vec2 drawn{icon.minX() + icon.size.width / 2, icon.minY() + icon.size.height / 2};
    engine::director().beginFrame();
    engine::dispatcher().touchDown(engine::director().designToView(drawn));
    engine::director().tick(1.0f / 60);
    if (spa->tool_using != 13) {
        std::fprintf(stderr, "the tweezers were not picked\n");
        return false;
    }
    // The held tool goes under the finger, into the squeezed layer the hairs
    // stand in: the finger moves where those layer points are drawn.
    const engine::Vec2 hairs = (spa->eyebrow_hair[1]->position() + spa->eyebrow_hair[2]->position()) * 0.5f;
    at[0] = spa->convertToWorldSpace(hairs + engine::Vec2{80, -10});
    at[1] = spa->convertToWorldSpace(hairs + engine::Vec2{81, -10});
    return true;
}

}  // namespace bench
