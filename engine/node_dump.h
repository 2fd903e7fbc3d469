#pragma once
// The runner's `dump` command: a node tree as JSON. Every node gives kind,
// image (sprites, when they have a file), text (labels), tag, x, y, scale_x,
// scale_y, rotation, opacity, visible, z, world ([x0, y0, x1, y1]: its box as
// drawn in window design coordinates, after every ancestor's transform) and
// children (in drawing order).

#include <nlohmann/json.hpp>

namespace engine {

class Node;

nlohmann::json dump_node_tree(const Node& root);

}  // namespace engine
