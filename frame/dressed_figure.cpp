#include "frame/dressed_figure.h"

namespace {

constexpr frame::NodeRow kFigure[] = {
    {.image = "Dress_I Pad Size.png", .at = {384, 512}},
    {.image = "dress_Character.png", .at = {384, 520}},
    {.image = "Eye-Shadow-8_Use.png", .at = {395.979919f, 924.322815f}},
    {.image = "dress_Eye-White-Part.png", .at = {395.979919f, 919.330933f}},
    {.image = "Eye-Lash-1_Use.png", .at = {396.978241f, 919.330933f}},
    {.image = "Blusher-1_Use.png", .at = {397.976654f, 890.378479f}},
    {.image = "Left-Eye-Ball.png", .at = {373.017639f, 918.332642f}},
    {.image = "Right-Eye-Ball.png", .at = {418.94223f, 918.332642f}},
    {.image = "Lips-1_Use.png", .at = {396.978241f, 879.396606f}},
};

}  // namespace

void DressedFigure::build_figure(engine::Node& layer, const frame::Scale& s) {
    frame::build_layout(layer, kFigure, s)
        .bind({&background, &character, &eye_shadow, &eye_whites, &eyelash, &blusher, &left_eye_ball,
               &right_eye_ball, &lips});
}
