#include "engine/prompt.h"

#include "engine/director.h"
#include "engine/label.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/renderer.h"
#include "engine/storage.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace engine {
namespace {

// Sizes in design units, for a 768-unit-wide picture.
constexpr float kPanelW = 560, kPanelH = 300;
constexpr float kButtonW = 200, kButtonH = 90, kButtonGap = 60;
constexpr float kQuestionSize = 44, kAnswerSize = 38;
const Color4B kDim{0, 0, 0, 150};
const Color4B kPanel{52, 24, 74, 245};
const Color4B kPanelEdge{247, 148, 29, 255};
const Color4B kButton{92, 52, 122, 255};
const Color4B kHighlight{247, 148, 29, 255};
const Color4B kText{255, 246, 230, 255};

struct Shown {
    Question question;
    int highlight = 0;
    int pressed = -1;  // the button a touch went down on
    std::unique_ptr<Node> root;
    std::vector<ColorLayer*> buttons;
};

std::unique_ptr<Shown>& shown() {
    static auto* s = new std::unique_ptr<Shown>;
    return *s;
}

// The font file to open: the asset when it is there, else the engine's own.
std::string font_for(const std::string& asset) {
    std::error_code ec;
    if (!asset.empty() && std::filesystem::is_regular_file(asset_path(asset), ec)) return asset;
    return fallback_font_path();
}

void restyle(Shown& s) {
    for (size_t i = 0; i < s.buttons.size(); ++i) s.buttons[i]->setColor(int(i) == s.highlight ? kHighlight : kButton);
}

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
    float x = centre.x - rowW / 2;
    const float y = centre.y - kPanelH / 2 + 50;
    for (const std::string& answer : s.question.answers) {
        auto button = ColorLayer::create(kButton, kButtonW, kButtonH);
        button->setPosition(x, y);
        s.buttons.push_back(root->addChild(std::move(button)));
        auto label = Label::createWithTTF(answer, font, kAnswerSize);
        label->setTextColor(kText);
        label->setPosition(x + kButtonW / 2, y + kButtonH / 2);
        root->addChild(std::move(label));
        x += kButtonW + kButtonGap;
    }
    s.root = std::move(root);
    restyle(s);
}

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
    std::unique_ptr<Shown> done = std::move(shown());
    if (!done) return;
    debug_log_tagged("runtime", "\"%s\": %s", done->question.text.c_str(), done->question.answers[size_t(which)].c_str());
    if (done->question.onAnswer) done->question.onAnswer(which);
}

}  // namespace

bool show_prompt(Question question) {
    if (!current_renderer() || question.answers.empty()) return false;
    question.cancelAnswer = std::clamp(question.cancelAnswer, 0, int(question.answers.size()) - 1);
    auto s = std::make_unique<Shown>();
    s->question = std::move(question);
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
    case SDLK_LEFT: s.highlight = (s.highlight + n - 1) % n; break;
    case SDLK_RIGHT:
    case SDLK_TAB: s.highlight = (s.highlight + 1) % n; break;
    default:
        for (int i = 0; i < n; ++i) {
            const std::string& a = s.question.answers[size_t(i)];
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
        s.pressed = at;
        if (at >= 0) {
            s.highlight = at;
            restyle(s);
        }
        return true;
    }
    const int pressed = s.pressed;
    s.pressed = -1;
    if (at >= 0 && at == pressed) answer(at);
    return true;
}

void prompt_draw(Renderer& r) {
    if (shown()) r.drawTree(*shown()->root);
}

void prompt_close() { shown().reset(); }

}  // namespace engine
