// The girl of the dress-up screen and the photo view, and her fixed face
// layers, all placed from the rig.
#include <cmath>

#include "dressup_items.h"

namespace artgen::dressup {
namespace {

constexpr double kLine = 2.6;   // her outline
const RGB kSkin = palette::kSkin;
const RGB kShade = palette::kSkinShade;

// Runs down the left side from the neck to the crotch and back up the right, the order a closed
// spline needs to trace one outline without crossing itself. draw_body() and figure_cut_path()
// both take it from here, so hair is cut along the same edge that is drawn.
std::vector<Pt> torso_points() {
    using namespace rig;
    const Pt nb = V(kNeckBase), lap = V(kLeftArmpit), rap = V(kRightArmpit), w = V(kWaist), hp = V(kHips),
             cr_ = V(kCrotch), lsh = V(kLeftShoulder), rsh = V(kRightShoulder);
    const double cx = nb.x;
    // Waist and hips take only their height and centre from the rig; the half widths push the
    // points out to each side. The middle crotch point sits 3 lower than its two neighbours.
    return {{cx - 13, nb.y}, {lsh.x + 14, lsh.y + 9}, {lsh.x, lsh.y}, {lsh.x - 3, lsh.y - 14}, lap,
            {w.x - kWaistHalfWidth, w.y}, {hp.x - kHipsHalfWidth, hp.y}, {cx - 24, cr_.y}, {cx, cr_.y - 3},
            {cx + 24, cr_.y}, {hp.x + kHipsHalfWidth, hp.y}, {w.x + kWaistHalfWidth, w.y}, rap,
            {rsh.x + 3, rsh.y - 14}, {rsh.x, rsh.y}, {rsh.x - 14, rsh.y + 9}, {cx + 13, nb.y}};
}

void left_arm_path(cairo_t* cr) {
    // One radius for each joint, tapering from shoulder to wrist. The arm starts 2 inwards and 5
    // below the shoulder joint, so its round top stays within the shoulder of the torso, which is
    // painted later.
    limb_path(cr, {V(rig::kLeftShoulder) + Pt{2, -5}, V(rig::kLeftElbow), V(rig::kLeftWrist)}, {10.5, 8, 6.5});
}
void right_arm_path(cairo_t* cr) {
    limb_path(cr, {V(rig::kRightShoulder) + Pt{-2, -5}, V(rig::kRightElbow), V(rig::kRightWrist)}, {10.5, 8, 6.5});
}

}  // namespace

// Samples an ellipse at 28 angles and joins the points with a closed spline. It reads kHead
// directly, so a caller wanting another head has to transform the context first, as the hair code
// does.
void face_path(cairo_t* cr) {
    const Head& h = kHead;
    std::vector<Pt> pts;
    for (int k = 0; k < 28; ++k) {
        const double t = 2 * M_PI * k / 28;
        double x = h.rx * std::cos(t), y = h.ry * std::sin(t);
        // Below the centre the width shrinks with depth: at k = 19 the sine is about -0.90, so x
        // is multiplied by about 0.85. The test on y also keeps the base of pow positive, since a
        // negative base with the exponent 2.5 would give NaN.
        if (y < 0) x *= 1 - 0.2 * std::pow(-std::sin(t), 2.5);  // a softly narrower chin
        pts.push_back({h.c.x + x, h.c.y + y});
    }
    spline(cr, pts, true);
}

// Builds the silhouette as a path and paints nothing; the caller fills it. Legs, hands and ears
// are not in it, so hair is not cut away there.
void figure_cut_path(cairo_t* cr) {
    face_path(cr);
    const Pt nb = V(rig::kNeckBase);
    // The height is measured from nb.y but the rectangle starts 6 lower, so its top ends 6 below
    // the centre of the head, well inside the face, and no gap is left at the chin.
    cairo_rectangle(cr, nb.x - rig::kNeckHalfWidth, nb.y - 6, 2 * rig::kNeckHalfWidth, kHead.c.y - nb.y);
    spline(cr, torso_points(), true);
    left_arm_path(cr);
    right_arm_path(cr);
}

namespace {

// Draws in local units with the wrist at the origin. Only the direction of dir matters, not its
// length: an arm pointing straight up gives pi/2 - pi/2 = 0, so the hand is drawn unturned.
void hand_at(cairo_t* cr, Pt wrist, Pt dir, bool waving) {
    cairo_save(cr);
    cairo_translate(cr, wrist.x, wrist.y);
    // local +y runs along the arm; a waving hand turns up a little more
    cairo_rotate(cr, std::atan2(dir.y, dir.x) - M_PI / 2 + (waving ? 0.55 : 0));
    if (waving) {
        // an open hand, fingers up, thumb towards her face: outlined as one
        // shape (all outlines first, then all fills)
        auto shape = [&](int k) {
            // Shapes 0 to 3 are the fingers, 4 the thumb and 5 the palm. The fingers start at x =
            // -5.4, -1.8, 1.8 and 5.4 and their tips spread by up to 1.8 more; the outer two are
            // 11 long, the inner two 13.
            if (k < 4) {
                const double x = -5.4 + k * 3.6, len = k == 0 || k == 3 ? 11 : 13;
                limb_path(cr, {{x, 12}, {x + (k - 1.5) * 1.2, 12 + len}}, {2.5, 2.2});
            } else if (k == 4) {
                limb_path(cr, {{-6, 8}, {-13, 15}}, {2.8, 2.3});
            } else {
                ellipse(cr, {0, 11}, 9, 9.5);
            }
        };
        // The stroke is twice kLine because it is centred on the edge: the fills cover the inner
        // half and leave kLine showing outside. Filling inside this loop would let later outlines
        // cut across earlier fingers.
        for (int k = 0; k < 6; ++k) {
            shape(k);
            stroke_line(cr, palette::kOutline, kLine * 2);
        }
        for (int k = 0; k < 6; ++k) {
            shape(k);
            fill_only(cr, kSkin);
        }
    } else {
        // a relaxed hand, the thumb towards her
        auto shape = [&](int k) {
            if (k == 0) limb_path(cr, {{4, 4}, {8.5, 12}}, {3, 2.6});
            else ellipse(cr, {0, 11}, 8, 11);
        };
        for (int k = 0; k < 2; ++k) {
            shape(k);
            stroke_line(cr, palette::kOutline, kLine * 2);
        }
        for (int k = 0; k < 2; ++k) {
            shape(k);
            fill_only(cr, kSkin);
        }
        // Two short creases near the fingertips, since the hand's ellipse ends at y = 22. They
        // come after the fills, which would otherwise paint over them.
        cairo_move_to(cr, -3, 19);
        cairo_line_to(cr, -2, 14);
        cairo_move_to(cr, 1, 20);
        cairo_line_to(cr, 1, 15);
        stroke_line(cr, darker(kShade, 0.2), 1.1);
    }
    cairo_restore(cr);
}

}  // namespace

void draw_body(cairo_t* cr) {
    using namespace rig;
    // A soft shadow on the ground under her feet.
    {
        // The shadow is centred midway between the feet and 10 lower, and painted first so that
        // the legs and feet cover it.
        const Pt ground = lerp(V(kLeftFoot), V(kRightFoot), 0.5) + Pt{0, -10};
        cairo_save(cr);
        cairo_translate(cr, ground.x, ground.y);
        // Squashes the circle of radius 78 to about 25 high. The gradient is set as source under
        // the same scale, so it flattens too and still fades to nothing exactly at the edge.
        cairo_scale(cr, 1, 0.16);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 78);
        cairo_pattern_add_color_stop_rgba(g, 0, palette::kOutline.r, palette::kOutline.g, palette::kOutline.b, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, palette::kOutline.r, palette::kOutline.g, palette::kOutline.b, 0);
        circle(cr, {0, 0}, 78);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context keeps its own reference to the source pattern, so this only gives up ours.
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    // Legs, with small bare feet pointing outwards (the shoes cover them).
    const Pt la = V(kLeftAnkle), ra = V(kRightAnkle);
    for (bool left : {true, false}) {
        const Pt hip = V(left ? kLeftHip : kRightHip), knee = V(left ? kLeftKnee : kRightKnee);
        const Pt ankle = left ? la : ra;
        // The calf lies 35% of the way from knee to ankle and is moved 1.5 outwards. Its radius of
        // 12 against 11.5 at the knee makes the bulge. The limb runs on 12 below the ankle so that
        // the foot overlaps its end.
        const Pt calf = lerp(knee, ankle, 0.35) + Pt{left ? -1.5 : 1.5, 0};
        limb_path(cr, {hip, knee, calf, ankle, ankle + Pt{0, -12}}, {17, 11.5, 12, 7.5, 7.5});
        fill_outline(cr, kSkin, kLine);
        const Pt foot = V(left ? kLeftFoot : kRightFoot);
        ellipse(cr, foot, 19, 8.5);
        fill_outline(cr, kSkin, kLine);
    }
    // Arms: the left held out, the right waving.
    left_arm_path(cr);
    fill_outline(cr, kSkin, kLine);
    // Wrist minus elbow gives the direction of the forearm, so the hand follows the arm if the rig
    // is changed.
    hand_at(cr, V(kLeftWrist), V(kLeftWrist) - V(kLeftElbow), false);
    right_arm_path(cr);
    fill_outline(cr, kSkin, kLine);
    hand_at(cr, V(kRightWrist), V(kRightWrist) - V(kRightElbow), true);

    // Torso, and a plain lilac vest and shorts under whatever she wears.
    const Pt nb = V(kNeckBase);
    const double cx = nb.x;
    const Pt cr_ = V(kCrotch);
    const std::vector<Pt> torso = torso_points();
    spline(cr, torso, true);
    fill_outline(cr, kSkin, kLine);
    cairo_save(cr);
    // The same outline serves as clip, so the plain rectangle of the vest takes the shape of her
    // body. The restore below removes the clip; without it the neck and face would be cut off as
    // well.
    spline(cr, torso, true);
    cairo_clip(cr);
    const double vest_top = V(kLeftArmpit).y + 10;
    cairo_rectangle(cr, cx - 60, cr_.y - 20, 120, vest_top - (cr_.y - 20));
    set_rgb(cr, hex(0xD9C8F5));
    cairo_fill(cr);
    cairo_restore(cr);
    // The vest covered the inner half of the torso's outline, so the line is stroked a second
    // time.
    spline(cr, torso, true);
    stroke_line(cr, palette::kOutline, kLine);

    // Neck: sides outlined, its foot melting into the shoulders.
    const Head& h = kHead;
    // The rectangle starts 4 below the neck base, painting over the torso's outline there, and
    // ends 20 above the chin, where the face will hide its top. Only the sides are stroked, so no
    // line crosses the throat.
    cairo_rectangle(cr, cx - kNeckHalfWidth, nb.y - 4, 2 * kNeckHalfWidth, h.c.y - h.ry + 20 - (nb.y - 4));
    fill_only(cr, kSkin);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * kNeckHalfWidth, nb.y + 1);
        cairo_line_to(cr, cx + side * kNeckHalfWidth, h.c.y - h.ry + 14);
        stroke_line(cr, palette::kOutline, kLine);
    }
    // The shadow under the chin: centred 3 below it and 7 high each way, so its upper part
    // disappears when the face is painted.
    ellipse(cr, {cx, h.c.y - h.ry - 3}, kNeckHalfWidth - 1, 7);
    fill_only(cr, kShade, 0.8);

    // Ears behind the face, then the face.
    for (Pt ear : {V(kLeftEar), V(kRightEar)}) {
        ellipse(cr, ear, 8.5, 11.5);
        fill_outline(cr, kSkin, kLine);
        ellipse(cr, ear + Pt{ear.x < cx ? 1.5 : -1.5, 0}, 4, 6.5);
        fill_only(cr, kShade);
    }
    // Comes after the neck and ears so that the face covers their inner edges. The eyes and lips
    // are left to the separate layer functions below.
    face_path(cr);
    fill_outline(cr, kSkin, kLine);

    // Eyebrows and a button nose.
    for (Pt eye : {V(kLeftEye), V(kRightEye)}) {
        // Points away from the middle of the face, so one set of offsets serves both brows. The
        // inner end is 9 from the eye's centre and the outer end 11; the arch peaks at 24 above
        // it, 3 higher than the ends.
        const double out = eye.x < h.c.x ? -1 : 1;
        cairo_move_to(cr, eye.x - out * 9, eye.y + 21);
        cairo_curve_to(cr, eye.x - out * 3, eye.y + 25, eye.x + out * 5, eye.y + 25, eye.x + out * 11, eye.y + 21);
        stroke_line(cr, darker(palette::kHairDefault, 0.2), 3);
    }
    const Pt m = V(kMouth);
    // The nose hangs from the mouth point, not the head centre, so moving the mouth in the rig
    // moves the nose with it.
    cairo_move_to(cr, m.x - 3.5, m.y + 14);
    cairo_curve_to(cr, m.x - 1.5, m.y + 11.5, m.x + 1.5, m.y + 11.5, m.x + 3.5, m.y + 14);
    stroke_line(cr, darker(kShade, 0.25), 1.8);
}

void draw_eye_whites(cairo_t* cr) {
    for (Pt eye : {V(rig::kLeftEye), V(rig::kRightEye)}) {
        // The centre is raised by 0.5 just as in draw_eyelash(), whose lid arc has slightly larger
        // radii (15.2 by 13.6). Change them together or the lashes drift off the white.
        ellipse(cr, eye + Pt{0, 0.5}, 14.5, 13);
        fill_outline(cr, palette::kWhite, 1.4);
    }
}

// Draws one iris at whatever centre the caller gives and does not look up the eye positions. The
// highlights sit at fixed offsets, so both eyes seem lit from the same side.
void draw_eye_ball(cairo_t* cr, Pt c) {
    const double r = 9.5;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c.y + r, 0, c.y - r);
    const RGB top = darker(palette::kIris, 0.35), bottom = lighter(palette::kIris, 0.35);
    draw::add_stops(g, top, bottom);
    circle(cr, c, r);
    cairo_set_source(cr, g);
    // Keeps the circle as the current path so the rim can be stroked without building it again.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke_line(cr, darker(palette::kIris, 0.6), 1.2);
    circle(cr, c, 4.6);
    fill_only(cr, palette::kOutline);
    circle(cr, c + Pt{3.2, 3.4}, 2.8);
    fill_only(cr, palette::kWhite);
    circle(cr, c + Pt{-3.4, -3.6}, 1.3);
    fill_only(cr, palette::kWhite, 0.9);
}

void draw_eyelash(cairo_t* cr) {
    for (Pt eye : {V(rig::kLeftEye), V(rig::kRightEye)}) {
        const double out = eye.x < kHead.c.x ? -1 : 1;
        const Pt c = eye + Pt{0, 0.5};
        // the upper lid line, thicker towards the outer corner
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, 15.2, 13.6);
        cairo_arc(cr, 0, 0, 1, 0.12, M_PI - 0.12);
        // Restoring before the stroke keeps the pen round. The path survives the restore, whereas
        // stroking under the uneven scale would make the line thicker in one direction.
        cairo_restore(cr);
        stroke_line(cr, palette::kOutline, 3.2);
        // three lashes flicking out at the outer corner
        for (int k = 0; k < 3; ++k) {
            // On the right eye the angles are 0.35, -0.03 and -0.41, stepping down past the outer
            // corner; on the left they are mirrored about the vertical. The root lies on the lid's
            // ellipse at that angle.
            const double a = (out > 0 ? 0.35 : M_PI - 0.35) + out * -k * 0.38;
            const Pt root = c + Pt{15.2 * std::cos(a), 13.6 * std::sin(a)};
            const Pt tip = root + Pt{std::cos(a) * 6 + out * 2.5, std::sin(a) * 6 + 2};
            cairo_move_to(cr, root.x, root.y);
            cairo_curve_to(cr, root.x + out * 1.5, root.y + 2.5, tip.x - out * 1, tip.y, tip.x, tip.y);
            stroke_line(cr, palette::kOutline, 2.2);
        }
        // a soft lower lash line
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, 14.5, 13);
        cairo_arc(cr, 0, 0, 1, -M_PI + 0.6, -0.6);
        cairo_restore(cr);
        set_rgb(cr, palette::kOutline, 0.45);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void draw_eye_shadow(cairo_t* cr) {
    const RGB c = kItem[7];
    for (Pt eye : {V(rig::kLeftEye), V(rig::kRightEye)}) {
        // The colour is clear at 19 above the eye, strongest a quarter of the way down at about
        // 14.75, and clear again at 2 above. Below that the gradient stays clear, so the lower
        // part of the ellipse leaves no mark.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, eye.y + 19, 0, eye.y + 2);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 0.25, c.r, c.g, c.b, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.0);
        ellipse(cr, eye + Pt{0, 3.5}, 18, 16);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void draw_blusher(cairo_t* cr) {
    const RGB c = kItem[0];
    for (Pt cheek : {V(rig::kLeftCheek), V(rig::kRightCheek)}) {
        cairo_save(cr);
        cairo_translate(cr, cheek.x, cheek.y);
        // Widens the round gradient to an oval 30 by 20. It reaches zero opacity at the circle's
        // edge, so the blush has no visible rim.
        cairo_scale(cr, 1.5, 1);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 10);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.0);
        circle(cr, {0, 0}, 10);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}

void draw_lips(cairo_t* cr) {
    const Pt m = V(rig::kMouth);
    const RGB c = kItem[0];
    // Takes offsets from the mouth point, so the outline below can be read as a shape around the
    // origin.
    auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_curve_to(cr, m.x + x1, m.y + y1, m.x + x2, m.y + y2, m.x + x3, m.y + y3);
    };
    // a smiling mouth: upper lip with a little bow, fuller lower lip
    cairo_move_to(cr, m.x - 11, m.y + 2.5);
    curve(-7, 4, -4.5, 5.5, -2.5, 4.5);
    curve(-1, 4, 1, 4, 2.5, 4.5);
    curve(4.5, 5.5, 7, 4, 11, 2.5);
    // The way back along the lower lip, from the right corner to the left one where the path
    // began. Its lowest point is 6.5 below the mouth point.
    curve(8, -3.5, 4, -6.5, 0, -6.5);
    curve(-4, -6.5, -8, -3.5, -11, 2.5);
    cairo_close_path(cr);
    set_rgb(cr, c);
    cairo_fill_preserve(cr);
    stroke_line(cr, darker(c, 0.5), 1.3);
    // The line between the lips: its ends are at 2.2 and its middle at about 0.2, which gives the
    // smile. It has to follow the fill or it would be hidden.
    cairo_move_to(cr, m.x - 10, m.y + 2.2);
    curve(-5, -0.5, 5, -0.5, 10, 2.2);
    stroke_line(cr, darker(c, 0.55), 1.2);
    glint(cr, m + Pt{-3, -3.2}, 2.4, 0.6);
}

}  // namespace artgen::dressup
