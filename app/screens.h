#pragma once
// The game's table of screens: one row per screen (its id, short name, class
// name, tall-screen squeeze, background and scene factory). The only place
// that knows every screen by type; the start-up hook registers it with the
// frame, which navigates by id through it.

#include "frame/screen_frame.h"

#include <span>

std::span<const frame::ScreenTraits> screen_table();
