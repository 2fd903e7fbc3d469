/*
 * One table of nine sprites feeds both the asset list and the build, so an image changed in a row
 * is listed and built alike.
 */
#include "frame/dressed_figure.h"

namespace {

using frame::slot;
using F = DressedFigure;

// Every row keeps z 0 and no parent, so row order alone sets the order on the layer, eye whites
// before eye balls; on a 1536 x 2048 window {384, 512} lands at (768, 1024).
constexpr frame::NodeRow<F> kFigure[] = {
    {.member = slot<&F::background>, .image = "Dress_I Pad Size.png", .at = {384, 512}},
    {.member = slot<&F::character>, .image = "dress_Character.png", .at = {384, 520}},
    {.member = slot<&F::eye_shadow>, .image = "Eye-Shadow-8_Use.png", .at = {395.979919f, 924.322815f}},
    {.member = slot<&F::eye_whites>, .image = "dress_Eye-White-Part.png", .at = {395.979919f, 919.330933f}},
    {.member = slot<&F::eyelash>, .image = "Eye-Lash-1_Use.png", .at = {396.978241f, 919.330933f}},
    {.member = slot<&F::blusher>, .image = "Blusher-1_Use.png", .at = {397.976654f, 890.378479f}},
    {.member = slot<&F::left_eye_ball>, .image = "Left-Eye-Ball.png", .at = {373.017639f, 918.332642f}},
    {.member = slot<&F::right_eye_ball>, .image = "Right-Eye-Ball.png", .at = {418.94223f, 918.332642f}},
    {.member = slot<&F::lips>, .image = "Lips-1_Use.png", .at = {396.978241f, 879.396606f}},
};

}  // namespace

void DressedFigure::list_assets(frame::ScreenAssets& out) { out.layout<F>(kFigure); }

void DressedFigure::build_figure(engine::Node& layer, const frame::Scale& s) {
    // This struct is no node itself, so it is passed as the owner of the members and the layer
    // separately as the parent.
    frame::build_layout(*this, layer, kFigure, s);
}
