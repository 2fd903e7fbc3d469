/*
 * Builds and runs two overlays painted over the game: a modal question and a timed notice. Each
 * has one slot holding its current state, and showing a new one builds a node tree first, then
 * replaces whatever the slot held. Key and touch input for the question changes its highlight or
 * ends in answer(), which empties the slot before calling back. The notice takes no input; each
 * query or draw first goes through live_notice(), which drops it once its game time is spent.
 * Badges and the notice's rounded panel come from one small triangle-drawing node.
 */
#include "engine/prompt.h"

#include "engine/director.h"
#include "engine/label.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/trace.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>

namespace engine {
namespace {

// Sizes in design units, for a 768-unit-wide picture.
constexpr float kPanelW = 560, kPanelH = 300;
// With two answers the row is 2 * 200 + 60 = 460 wide, which leaves 50 on each side inside the 560
// panel. The button size is also the touch area, through button_rect().
constexpr float kButtonW = 200, kButtonH = 90, kButtonGap = 60;
constexpr float kQuestionSize = 44, kAnswerSize = 38, kMarkRadius = 31;
const Color4B kDim{0, 0, 0, 150};
const Color4B kPanel{52, 24, 74, 245};
const Color4B kPanelEdge{247, 148, 29, 255};
const Color4B kButton{92, 52, 122, 255};
const Color4B kHighlight{247, 148, 29, 255};
const Color4B kText{255, 246, 230, 255};

const Color4B kWhite{255, 255, 255, 255};
const Color4B kTickGreen{46, 160, 67, 255};
const Color4B kCrossRed{214, 48, 49, 255};

// Flat shapes drawn as triangles of plain colour, in the node's own units,
// all of them faded by the node's opacity.
class Shapes : public Node {
public:
    const char* kind() const override { return "shapes"; }
    bool drawsNothing() const override { return verts_.empty() || opacity() == 0; }
    // The stored vertices stay in the node's own units at full alpha; each draw transforms and
    // fades a copy, so repeated draws never build up changes. Alpha 245 at opacity 128 gives 245 *
    // 128 / 255 = 122.
    void draw(Renderer& r, const Affine& world) override {
        std::vector<Vertex> out(verts_);
        for (Vertex& v : out) {
            v.pos = world.apply(v.pos);
            v.color.a = static_cast<uint8_t>(v.color.a * opacity() / 255);
        }
        r.drawTriangles(nullptr, out, indices_, BlendMode::Alpha);
    }

    // A convex outline filled from its middle.
    void fill(const std::vector<Vec2>& outline, Vec2 middle, Color4B c) {
        // Makes a fan of one triangle per outline edge, the modulo closing the last edge back to
        // the first point. Edge points are not shared: a 32-point circle adds 65 vertices and 96
        // indices.
        const int base = point(middle, c);
        for (size_t i = 0; i < outline.size(); ++i) {
            const int a = point(outline[i], c), b = point(outline[(i + 1) % outline.size()], c);
            indices_.insert(indices_.end(), {base, a, b});
        }
    }
    // The band between two outlines of as many points, point for point.
    void band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color4B c) {
        // The inner outline is indexed by the outer one's count, so it must hold at least as many
        // points. Each step joins the segment i to j on both outlines into a four-cornered piece
        // cut into two triangles.
        const size_t n = outer.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const int a = point(outer[i], c), b = point(outer[j], c), d = point(inner[i], c), e = point(inner[j], c);
            indices_.insert(indices_.end(), {a, b, e, a, e, d});
        }
    }
    void disc(Vec2 centre, float radius, Color4B c) { fill(circle(centre, radius), centre, c); }
    // A stroke from a to b, `width` wide, with round ends.
    void stroke(Vec2 a, Vec2 b, float width, Color4B c) {
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Two equal points have no direction, and the division by the length below would fail, so
        // nothing is drawn, round ends included.
        if (len <= 0) return;
        // This is the stroke's perpendicular, half the width long. From (0, 0) to (10, 0) at width
        // 4 it is (0, 2), so the body's corners lie 2 above and 2 below the line.
        const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
        fill({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
             {(a.x + b.x) / 2, (a.y + b.y) / 2}, c);
        disc(a, width / 2, c);
        disc(b, width / 2, c);
    }

    static std::vector<Vec2> circle(Vec2 centre, float radius, int points = 32) {
        std::vector<Vec2> out;
        for (int i = 0; i < points; ++i) {
            const float t = float(i) * 6.2831853f / float(points);
            out.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
        }
        return out;
    }
    // A rectangle with its corners rounded by `radius`, grown by `grow` on
    // every side (corners included), so outlines of one rectangle grown by
    // different amounts match point for point.
    static std::vector<Vec2> rounded(const Rect& box, float radius, float grow = 0) {
        // Nine points per corner, both ends of the quarter turn included, make 36 for any box. The
        // straight sides are simply the gaps between one corner's last point and the next corner's
        // first.
        constexpr int kPerCorner = 8;
        // The centres of the corner arcs, counter-clockwise from the top right, so that corner k
        // covers the quarter turn starting at k * 90 degrees. They do not depend on `grow`; only
        // the arc's radius does.
        const Vec2 corners[] = {{box.maxX() - radius, box.maxY() - radius},
                                {box.minX() + radius, box.maxY() - radius},
                                {box.minX() + radius, box.minY() + radius},
                                {box.maxX() - radius, box.minY() + radius}};
        std::vector<Vec2> out;
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= kPerCorner; ++i) {
                const float t = (float(k) + float(i) / kPerCorner) * 1.5707963f;
                const float r = radius + grow;
                out.push_back({corners[k].x + r * std::cos(t), corners[k].y + r * std::sin(t)});
            }
        return out;
    }

private:
    int point(Vec2 p, Color4B c) {
        verts_.push_back({p, c, {0, 0}});
        return int(verts_.size()) - 1;
    }
    // Shapes are appended and never removed, and indices_ refers to positions in verts_, so what
    // is added later is painted over what came before.
    std::vector<Vertex> verts_;
    std::vector<int> indices_;
};

// The mark as a badge `radius` big around `centre`: a white rim, the mark's
// colour inside, the mark in white.
void draw_mark(Shapes& s, Mark mark, Vec2 centre, float radius) {
    if (mark == Mark::None) return;
    // Order matters: the coloured disc covers all but the outer 14 percent of the white one, which
    // leaves the rim, and the strokes go on top. At radius 31 the rim is about 4.3 wide.
    s.disc(centre, radius, kWhite);
    s.disc(centre, radius * 0.86f, mark == Mark::Tick ? kTickGreen : kCrossRed);
    const float w = radius * 0.24f, k = radius * 0.4f;
    auto at = [&](float x, float y) { return Vec2{centre.x + x * radius, centre.y + y * radius}; };
    if (mark == Mark::Tick) {
        // Offsets are fractions of the radius with y pointing up: the short arm runs down to the
        // low point at (-0.12, -0.3), and the long arm rises from that same point, their round
        // ends hiding the joint.
        s.stroke(at(-0.42f, 0.02f), at(-0.12f, -0.3f), w, kWhite);
        s.stroke(at(-0.12f, -0.3f), at(0.44f, 0.34f), w, kWhite);
    } else {
        s.stroke({centre.x - k, centre.y - k}, {centre.x + k, centre.y + k}, w, kWhite);
        s.stroke({centre.x - k, centre.y + k}, {centre.x + k, centre.y - k}, w, kWhite);
    }
}

// The question on screen with its nodes. `root` owns the whole tree; `buttons` only points at
// children inside it, in the order of the answers, so an index means the same in both.
struct Shown {
    Question question;
    int highlight = 0;
    int pressed = -1;  // the button a touch went down on
    std::unique_ptr<Node> root;
    std::vector<ColorLayer*> buttons;
};

// The one slot for a question, null when none shows. The holder is allocated once and never
// deleted, so a prompt still open at program exit is not torn down during static destruction.
std::unique_ptr<Shown>& shown() {
    static auto* s = new std::unique_ptr<Shown>;
    return *s;
}

// The font file to open: the asset when it is there, else the engine's own.
std::string font_for(const std::string& asset) {
    std::error_code ec;
    // The error_code form makes a failed lookup count as "not there" instead of throwing. The test
    // uses the resolved path, but the asset's own name is what is returned.
    if (!asset.empty() && std::filesystem::is_regular_file(asset_path(asset), ec)) return asset;
    return fallback_font_path();
}

// Must run after each change of `highlight`, since the button colours are the only place where it
// becomes visible.
void restyle(Shown& s) {
    for (size_t i = 0; i < s.buttons.size(); ++i) s.buttons[i]->setColor(int(i) == s.highlight ? kHighlight : kButton);
}

// Children are added back to front: dimming, edge, panel, then words and buttons. The edge is a
// rectangle 12 larger than the panel and shifted by 6, so 6 units of it show on every side.
void build(Shown& s) {
    const Size win = director().winSize();
    auto root = Node::create();
    root->addChild(ColorLayer::create(kDim, win.width, win.height));
    const Vec2 centre{win.width / 2, win.height / 2};
    auto edge = ColorLayer::create(kPanelEdge, kPanelW + 12, kPanelH + 12);
    edge->setPosition(centre.x - kPanelW / 2 - 6, centre.y - kPanelH / 2 - 6);
    root->addChild(std::move(edge));
    auto panel = ColorLayer::create(kPanel, kPanelW, kPanelH);
    panel->setPosition(centre.x - kPanelW / 2, centre.y - kPanelH / 2);
    root->addChild(std::move(panel));

    const std::string font = font_for(s.question.fontFile);
    auto question = Label::createWithTTF(s.question.text, font, kQuestionSize);
    question->setTextColor(kText);
    question->setPosition(centre.x, centre.y + kPanelH / 2 - 80);
    root->addChild(std::move(question));

    const float n = float(s.question.answers.size());
    const float rowW = n * kButtonW + (n - 1) * kButtonGap;
    // Centres the row: in a 768-wide picture two answers take 460, so the first button starts at
    // 384 - 230 = 154 and the second at 154 + 260 = 414.
    float x = centre.x - rowW / 2;
    const float y = centre.y - kPanelH / 2 + 50;
    for (size_t i = 0; i < s.question.answers.size(); ++i) {
        auto button = ColorLayer::create(kButton, kButtonW, kButtonH);
        button->setPosition(x, y);
        s.buttons.push_back(root->addChild(std::move(button)));
        // With a picture: the picture on the left, the words beside it.
        const Mark mark = i < s.question.marks.size() ? s.question.marks[i] : Mark::None;
        float textX = x + kButtonW / 2;
        if (mark != Mark::None) {
            auto badge = std::make_unique<Shapes>();
            draw_mark(*badge, mark, {x + kMarkRadius + 14, y + kButtonH / 2}, kMarkRadius);
            root->addChild(std::move(badge));
            // The badge covers x + 14 to x + 76, and the words are centred in what is left of the
            // button: (62 + 14 + 200) / 2 puts them at x + 138, halfway between 76 and 200.
            textX = x + (kMarkRadius * 2 + 14 + kButtonW) / 2;
        }
        auto label = Label::createWithTTF(s.question.answers[i], font, kAnswerSize);
        label->setTextColor(kText);
        label->setPosition(textX, y + kButtonH / 2);
        root->addChild(std::move(label));
        x += kButtonW + kButtonGap;
    }
    s.root = std::move(root);
    restyle(s);
}

// The position can be used directly as design units because the buttons are direct children of a
// root that build() leaves unmoved.
Rect button_rect(const Shown& s, size_t i) {
    const Node* b = s.buttons[i];
    return {b->position(), {kButtonW, kButtonH}};
}

int button_at(const Shown& s, Vec2 design) {
    for (size_t i = 0; i < s.buttons.size(); ++i)
        if (button_rect(s, i).contains(design)) return int(i);
    return -1;
}

void answer(int which) {
    // The state leaves the slot before the callback runs, so the callback finds no prompt showing
    // and may open another one. `done` keeps the question and its function alive until the call
    // returns.
    std::unique_ptr<Shown> done = std::move(shown());
    if (!done) return;
    debug_log_tagged("runtime", "\"%s\": %s", done->question.text.c_str(), done->question.answers[size_t(which)].c_str());
    if (done->question.onAnswer) done->question.onAnswer(which);
}

}  // namespace

bool show_prompt(Question question) {
    if (!current_renderer() || question.answers.empty()) return false;
    // The empty check above has to come first: with no answers the upper limit would be -1, below
    // the lower one, which std::clamp does not allow.
    question.cancelAnswer = std::clamp(question.cancelAnswer, 0, int(question.answers.size()) - 1);
    auto s = std::make_unique<Shown>();
    s->question = std::move(question);
    // Set before build(), whose closing restyle() colours the highlighted button.
    s->highlight = s->question.cancelAnswer;
    build(*s);
    shown() = std::move(s);
    return true;
}

bool prompt_showing() { return shown() != nullptr; }

int prompt_highlight() { return shown() ? shown()->highlight : -1; }

std::vector<Rect> prompt_buttons() {
    std::vector<Rect> out;
    if (shown())
        for (size_t i = 0; i < shown()->buttons.size(); ++i) out.push_back(button_rect(*shown(), i));
    return out;
}

// Each path through answer() returns at once, because that call destroys the state `s` refers to.
// Keys that match nothing are still reported as taken.
bool prompt_handle_key(int key) {
    if (!shown()) return false;
    Shown& s = *shown();
    const int n = int(s.question.answers.size());
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: answer(s.question.cancelAnswer); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: answer(s.highlight); return true;
    // Adding n - 1 steps left without going negative: with two answers, 0 becomes (0 + 1) % 2 = 1,
    // so the highlight wraps round.
    case SDLK_LEFT: s.highlight = (s.highlight + n - 1) % n; break;
    case SDLK_RIGHT:
    case SDLK_TAB: s.highlight = (s.highlight + 1) % n; break;
    default:
        for (int i = 0; i < n; ++i) {
            const std::string& a = s.question.answers[size_t(i)];
            // SDL codes for keys without a character are far above 127, and std::tolower is only
            // defined for unsigned char values, so the limit is tested first. When two answers
            // share a first letter, the leftmost is taken.
            if (!a.empty() && key < 128 && std::tolower(key) == std::tolower(static_cast<unsigned char>(a[0]))) {
                answer(i);
                return true;
            }
        }
        break;
    }
    restyle(s);
    return true;
}

bool prompt_handle_touch(bool down, Vec2 picturePixel) {
    if (!shown()) return false;
    Shown& s = *shown();
    const int at = button_at(s, director().viewToDesign(picturePixel));
    if (down) {
        // A press beside the buttons stores -1, so sliding onto a button before letting go does
        // not answer.
        s.pressed = at;
        if (at >= 0) {
            s.highlight = at;
            restyle(s);
        }
        return true;
    }
    // The press is copied and cleared before answer() is called, as that call destroys `s`.
    // Clearing it also stops a later release without its own press from counting.
    const int pressed = s.pressed;
    s.pressed = -1;
    if (at >= 0 && at == pressed) answer(at);
    return true;
}

void prompt_draw(Renderer& r) {
    if (shown()) r.drawTree(*shown()->root);
}

void prompt_close() { shown().reset(); }

// ---- the notice ----

namespace {

// Sizes in design units; the panel sits near the bottom of the picture,
// below the buttons games keep along the bottom (the title's play button,
// the photo pop-up's shares), where it covers little of the game.
constexpr float kNoticeTextSize = 40, kNoticeH = 96, kNoticePad = 34, kNoticeRadius = 30, kNoticeEdge = 5;
// kNoticeFromBottom is the height of the panel's middle, not its lower edge: with a height of 96
// the panel spans 70 to 166.
constexpr float kNoticeMarkRadius = 30, kNoticeFromBottom = 118;
constexpr float kFadeOut = 0.6f;

// `root` owns the nodes; `shapes` and `label` point into it so that notice_draw() can fade both.
// `panel` leaves out the coloured edge around it.
struct NoticeShown {
    Notice notice;
    double start = 0;  // game time
    Rect panel;
    std::unique_ptr<Node> root;
    Shapes* shapes = nullptr;
    Label* label = nullptr;
};

std::unique_ptr<NoticeShown>& notice_shown() {
    static auto* s = new std::unique_ptr<NoticeShown>;
    return *s;
}

const char* mark_name(Mark m) {
    switch (m) {
    case Mark::Tick: return "tick";
    case Mark::Cross: return "cross";
    case Mark::None: break;
    }
    return "none";
}

void build(NoticeShown& s) {
    const Size win = director().winSize();
    auto root = Node::create();
    auto shapes = std::make_unique<Shapes>();
    s.shapes = shapes.get();
    root->addChild(std::move(shapes));
    auto label = Label::createWithTTF(s.notice.text, font_for(s.notice.fontFile), kNoticeTextSize);
    label->setTextColor(kText);
    const float textW = label->contentSize().width;
    const bool marked = s.notice.mark != Mark::None;
    const float markW = marked ? kNoticeMarkRadius * 2 + kNoticePad / 2 : 0;
    // The limit leaves room for the edge and 4 more units on each side: 750 in a 768-wide picture.
    // Otherwise the panel fits its content: words 200 wide with a mark give 200 + 77 + 68 = 345.
    const float w = std::min(win.width - 2 * kNoticeEdge - 8, textW + markW + 2 * kNoticePad);
    s.panel = {{win.width / 2 - w / 2, kNoticeFromBottom - kNoticeH / 2}, {w, kNoticeH}};
    const Vec2 middle{win.width / 2, kNoticeFromBottom};
    const std::vector<Vec2> inside = Shapes::rounded(s.panel, kNoticeRadius);
    s.shapes->fill(inside, middle, kPanel);
    // Both outlines come from rounded() with the same box and radius, so they have equal point
    // counts and the band is 5 wide all the way round, corners included.
    s.shapes->band(Shapes::rounded(s.panel, kNoticeRadius, kNoticeEdge), inside, kPanelEdge);
    const float left = s.panel.minX() + kNoticePad;
    if (marked) draw_mark(*s.shapes, s.notice.mark, {left + kNoticeMarkRadius, middle.y}, kNoticeMarkRadius);
    // Centres the words in the space between the mark and the right padding; without a mark markW
    // is 0 and this is the panel's middle.
    label->setPosition(left + markW + (s.panel.maxX() - kNoticePad - left - markW) / 2, middle.y);
    s.label = root->addChild(std::move(label));
    s.root = std::move(root);
}

// 0 to 255 at `age` seconds of a notice `seconds` long: there at once (the
// frame after the tap shows it), held, then fading out.
int opacity_at(double age, double seconds) {
    // A 2.5 second notice stays at 255 until age 1.9; at 2.35 the remaining 0.15 / 0.6 gives a
    // quarter, rounded to 64. The clamp covers ages outside the notice's time.
    const double k = std::clamp((seconds - age) / kFadeOut, 0.0, 1.0);
    return int(std::lround(255 * k));
}

// The notice showing, once its time is not up (ended here when it is).
NoticeShown* live_notice() {
    NoticeShown* s = notice_shown().get();
    if (s && director().gameTime() - s->start >= s->notice.seconds) {
        notice_shown().reset();
        s = nullptr;
    }
    return s;
}

}  // namespace

bool show_notice(Notice notice) {
    const bool canShow = current_renderer() != nullptr && !notice.text.empty();
    // Recorded before the early return so that refused notices are traced too, and before the text
    // is moved away below.
    trace().record("notice", {{"text", notice.text}, {"mark", mark_name(notice.mark)}, {"shown", canShow}});
    if (!canShow) return false;
    auto s = std::make_unique<NoticeShown>();
    s->notice = std::move(notice);
    // A time shorter than the fade would start the notice already partly transparent, so zero,
    // negative and very short times become 0.6 seconds.
    s->notice.seconds = std::max(s->notice.seconds, kFadeOut);
    s->start = director().gameTime();
    build(*s);
    notice_shown() = std::move(s);
    return true;
}

bool notice_showing() { return live_notice() != nullptr; }

std::string notice_text() {
    const NoticeShown* s = live_notice();
    return s ? s->notice.text : std::string();
}

Rect notice_rect() {
    const NoticeShown* s = live_notice();
    return s ? s->panel : Rect{};
}

int notice_opacity() {
    const NoticeShown* s = live_notice();
    return s ? opacity_at(director().gameTime() - s->start, s->notice.seconds) : 0;
}

void notice_draw(Renderer& r) {
    NoticeShown* s = live_notice();
    if (!s) return;
    // The opacity is worked out afresh from the age on each draw, and set on both nodes so that
    // panel, mark and words fade together.
    const auto o = static_cast<uint8_t>(opacity_at(director().gameTime() - s->start, s->notice.seconds));
    s->shapes->setOpacity(o);
    s->label->setOpacity(o);
    r.drawTree(*s->root);
}

void notice_close() { notice_shown().reset(); }

}  // namespace engine
