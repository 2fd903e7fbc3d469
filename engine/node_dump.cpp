/*
 * Turns a node and all its descendants into JSON by calling itself on each child, so recursion
 * goes as deep as the tree.
 */
#include "engine/node_dump.h"

#include "engine/node.h"

namespace engine {

nlohmann::json dump_node_tree(const Node& node) {
    std::string image, text;
    node.describe(image, text);
    Rect box = node.worldBoundingBox();
    nlohmann::json j = {
        {"kind", node.kind()},
        {"tag", node.tag()},
        {"x", node.position().x},
        {"y", node.position().y},
        {"scale_x", node.scaleX()},
        {"scale_y", node.scaleY()},
        {"rotation", node.rotation()},
        {"opacity", node.opacity()},
        {"visible", node.isVisible()},
        {"z", node.localZOrder()},
        {"world", {box.minX(), box.minY(), box.maxX(), box.maxY()}},
    };
    const std::string kind = node.kind();
    // A sprite or label keeps its key even when the value is empty; other kinds gain one only when
    // describe filled the string, as a particle system does with its file name.
    if (!image.empty() || kind == "sprite") j["image"] = image;
    if (!text.empty() || kind == "label") j["text"] = text;
    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node.sortedChildren()) children.push_back(dump_node_tree(*child));
    j["children"] = std::move(children);
    return j;
}

}  // namespace engine
