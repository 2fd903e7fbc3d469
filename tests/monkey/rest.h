#pragma once
// Where the nodes that the screens move or scale with actions may stand once
// no action runs on them. Every rest point comes from a screen's own tables
// or from where the screen built the node, before any touch could move it:
//
// - settings panels: every menu folded in on the gear, or folded out
//   (tag - 1) slide steps from it in the panel's direction, whichever the
//   panel says it is; the turning gear at 0 or half a turn, the same way;
// - the spa: the tool tray where it was built or whole pages (one design
//   frame wide) to either side; a water drop shown or dried (scale m or 0);
//   a pimple or dot at its built scale or gone; a dark circle as built or
//   faded out and shrunk to nothing;
// - the makeup and dress-up side panels (category_panel::Config and its
//   Category rows): each thumbnail at its parking or away point, at its slot
//   on its page, or at its exit point, drawn at its factor or at the end of
//   its pop; the side panel where it was built or shown; the arrows where
//   they were built or at one of the panel's arrow points;
// - the dress-up category buttons at the end of their slide-in, at their
//   built scale or at the end of their pulse;
// - the photo pop-up shrunk to nothing or at full size.
//
// Called right after the frame in which the screen appeared (touches of that
// frame have not moved anything yet), so built positions are rest points.

#include "tests/monkey/monkey.h"

#include <vector>

namespace monkey {

std::vector<RestWatch> rest_watches(engine::Node& screen);

}  // namespace monkey
