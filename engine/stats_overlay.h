#pragma once
// The frame-statistics overlay behind the director's display-stats switch:
// the times of the last frames as bars in the bottom-left corner of the
// frame, green within the animation interval and red beyond it, over a dark
// strip with a line at the interval.

namespace engine {

class Renderer;

// Notes that a frame began now (real time between calls is the frame time).
void stats_frame_began();
// Forgets every frame (a new run starts).
void stats_reset();
// Draws the overlay when the director's switch is on.
void stats_draw(Renderer& r);

}  // namespace engine
