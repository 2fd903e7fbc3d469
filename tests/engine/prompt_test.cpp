// The window's overlay: the question asked inside the window (which answer
// each way of replying gives, that it shows over the picture, with the
// answers' pictures) and the notice (shown, fading, ended, taking no input).
#include "render_support.h"

#include "engine/director.h"
#include "engine/prompt.h"
#include "engine/sprite.h"

#include <SDL2/SDL.h>

#include <tuple>

namespace render_test {
namespace {

class PromptTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        write_bands(assets_ / "white.png", 768, 1024, {{255, 255, 255, 255}});
        background_ = root_->addChild(engine::Sprite::create("white.png"));
        background_->setPosition(384, 512);
    }
    void TearDown() override {
        engine::prompt_close();
        engine::notice_close();
        RenderTest::TearDown();
    }
    // Shows "Exit the game?" with No (the cancel answer) and Yes.
    void ask(std::vector<engine::Mark> marks = {}) {
        answer_ = -1;
        answers_ = 0;
        engine::Question question;
        question.text = "Exit the game?";
        question.answers = {"No", "Yes"};
        question.marks = std::move(marks);
        question.cancelAnswer = 0;
        question.onAnswer = [this](int a) {
            answer_ = a;
            ++answers_;
        };
        ASSERT_TRUE(engine::show_prompt(std::move(question)));
    }
    // A design point as a pixel of the 768 x 1024 picture (top-left origin).
    static engine::Vec2 pixel(engine::Vec2 design) { return {design.x, 1024 - design.y}; }
    static engine::Vec2 centre(const engine::Rect& r) {
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
    // A white picture with the overlay over it, read back.
    Picture frame() {
        engine::Renderer& r = renderer();
        r.beginFrame();
        r.drawTree(*root_);
        engine::prompt_draw(r);
        engine::notice_draw(r);
        Picture p;
        EXPECT_TRUE(engine::video_read_pixels(p.px, p.w, p.h));
        r.endFrame();
        return p;
    }
    // How many of the picture's pixels in `area` (design units) are `want`.
    static int count(const Picture& p, const engine::Rect& area, engine::Color4B want, int tol = 12) {
        int n = 0;
        for (float y = area.minY() + 0.5f; y < area.maxY(); y += 1)
            for (float x = area.minX() + 0.5f; x < area.maxX(); x += 1) n += near(p.at(x, y), want, tol) ? 1 : 0;
        return n;
    }
    int answer_ = -1, answers_ = 0;
    std::unique_ptr<engine::Node> root_ = engine::Node::create();
    engine::Sprite* background_ = nullptr;
};

const engine::Color4B kWhite{255, 255, 255, 255};
const engine::Color4B kRed{214, 48, 49, 255};
const engine::Color4B kGreen{46, 160, 67, 255};
const engine::Color4B kText{255, 246, 230, 255};

TEST_F(PromptTest, EachWayOfReplyingGivesItsAnswerAndEnterAloneNeverTheOther) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int answer;  // -1: still asking
    };
    const Case cases[] = {
        {"Enter at once", {SDLK_RETURN}, 0},
        {"Escape", {SDLK_ESCAPE}, 0},
        {"Backspace", {SDLK_BACKSPACE}, 0},
        {"the phone's back key", {SDLK_AC_BACK}, 0},
        {"Right, then Enter", {SDLK_RIGHT, SDLK_RETURN}, 1},
        {"Tab, then Space", {SDLK_TAB, SDLK_SPACE}, 1},
        {"Right, Left, then Enter", {SDLK_RIGHT, SDLK_LEFT, SDLK_RETURN}, 0},
        {"Left wraps round to Yes", {SDLK_LEFT, SDLK_KP_ENTER}, 1},
        {"Y", {SDLK_y}, 1},
        {"N", {SDLK_n}, 0},
        {"Right, then Escape", {SDLK_RIGHT, SDLK_ESCAPE}, 0},
        {"other keys do nothing", {SDLK_a, SDLK_F1, SDLK_DOWN}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ask();
        EXPECT_EQ(engine::prompt_highlight(), 0) << "No is highlighted first";
        for (int k : c.keys) EXPECT_TRUE(engine::prompt_handle_key(k));
        EXPECT_EQ(answer_, c.answer);
        EXPECT_EQ(answers_, c.answer < 0 ? 0 : 1);
        EXPECT_EQ(engine::prompt_showing(), c.answer < 0);
        engine::prompt_close();
    }
    EXPECT_FALSE(engine::prompt_handle_key(SDLK_RETURN)) << "nothing asks: the key is the game's";
}

TEST_F(PromptTest, AButtonAnswersWhenPressedAndReleasedOnIt) {
    ask();
    const std::vector<engine::Rect> buttons = engine::prompt_buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_LT(buttons[0].maxX(), buttons[1].minX()) << "No on the left";

    // Pressed on Yes, released on No: nothing; off both: nothing.
    engine::prompt_handle_touch(true, pixel(centre(buttons[1])));
    EXPECT_EQ(engine::prompt_highlight(), 1);
    engine::prompt_handle_touch(false, pixel(centre(buttons[0])));
    engine::prompt_handle_touch(true, pixel({10, 10}));
    engine::prompt_handle_touch(false, pixel({10, 10}));
    EXPECT_EQ(answers_, 0);
    EXPECT_TRUE(engine::prompt_showing());

    engine::prompt_handle_touch(true, pixel(centre(buttons[1])));
    engine::prompt_handle_touch(false, pixel(centre(buttons[1])));
    EXPECT_EQ(answer_, 1);
    EXPECT_FALSE(engine::prompt_showing());
}

TEST_F(PromptTest, ItShowsOverThePictureUntilAnswered) {
    ask();
    const engine::Rect no = engine::prompt_buttons()[0];
    Picture asked = frame();
    EXPECT_FALSE(near(asked.at(20, 20), kWhite, 20)) << "the picture is dimmed";
    EXPECT_FALSE(near(asked.at(centre(no).x, centre(no).y), asked.at(20, 20), 20)) << "a button";
    // No font asset was given: the question is in the engine's own font.
    EXPECT_GT(count(asked, {{100, no.maxY() + 20}, {568, 700 - no.maxY() - 20}}, kText, 40), 300)
        << "the question's words";
    engine::prompt_handle_key(SDLK_ESCAPE);
    EXPECT_TRUE(near(frame().at(20, 20), kWhite, 2)) << "gone once answered";
}

// A player who cannot read yet answers by the pictures: a red badge with a
// white cross on No, a green one with a white tick on Yes, in the button's
// left part, the words beside them; highlighted or not.
TEST_F(PromptTest, TheAnswersCarryTheirPicturesBesideTheirWords) {
    struct Case {
        const char* what;
        std::vector<engine::Mark> marks;
        bool pictures;
    };
    const Case cases[] = {
        {"with pictures", {engine::Mark::Cross, engine::Mark::Tick}, true},
        {"words only", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ask(c.marks);
        const std::vector<engine::Rect> buttons = engine::prompt_buttons();
        ASSERT_EQ(buttons.size(), 2u);
        for (int highlighted : {0, 1}) {
            SCOPED_TRACE(highlighted ? "Yes highlighted" : "No highlighted");
            if (highlighted) engine::prompt_handle_key(SDLK_RIGHT);
            const Picture p = frame();
            auto leftPart = [](engine::Rect b) { return engine::Rect{b.origin, {b.size.width * 0.4f, b.size.height}}; };
            const int redOnNo = count(p, leftPart(buttons[0]), kRed);
            const int greenOnYes = count(p, leftPart(buttons[1]), kGreen);
            if (!c.pictures) {
                EXPECT_EQ(redOnNo + greenOnYes + count(p, buttons[0], kRed) + count(p, buttons[1], kGreen), 0);
                continue;
            }
            // A badge about 62 units across is some 3000 pixels; most of it
            // is its colour, and the mark and rim are white.
            EXPECT_GT(redOnNo, 1500);
            EXPECT_GT(greenOnYes, 1500);
            EXPECT_EQ(count(p, buttons[0], kGreen), 0) << "no tick on No";
            EXPECT_EQ(count(p, buttons[1], kRed), 0) << "no cross on Yes";
            EXPECT_GT(count(p, leftPart(buttons[0]), kWhite, 20), 300);
            EXPECT_GT(count(p, leftPart(buttons[1]), kWhite, 20), 300);
            // The words stand to the right of the picture, in the text's colour.
            const engine::Rect rightPart{{buttons[0].origin.x + buttons[0].size.width * 0.45f, buttons[0].origin.y},
                                         {buttons[0].size.width * 0.5f, buttons[0].size.height}};
            EXPECT_GT(count(p, rightPart, kText, 40), 100) << "No's word";
            EXPECT_EQ(count(p, rightPart, kRed), 0);
        }
        engine::prompt_close();
    }
}

// A notice shows from the next frame, over the game and not in its way,
// stays a while, fades, and is gone; each one is recorded.
TEST_F(PromptTest, ANoticeShowsAWhileThenFadesAndTakesNoInput) {
    engine::Notice notice;
    notice.text = "Saved to Pictures";
    notice.mark = engine::Mark::Tick;
    notice.seconds = 2.5f;
    ASSERT_TRUE(engine::show_notice(notice));
    const auto records = engine::trace().recordsOfType("notice");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["text"], "Saved to Pictures");
    EXPECT_EQ(records[0]["mark"], "tick");
    EXPECT_EQ(records[0]["shown"], true);

    EXPECT_TRUE(engine::notice_showing());
    EXPECT_EQ(engine::notice_text(), "Saved to Pictures");
    EXPECT_FALSE(engine::prompt_showing());
    EXPECT_FALSE(engine::prompt_handle_key(SDLK_RETURN)) << "the key is the game's";
    EXPECT_FALSE(engine::prompt_handle_touch(true, pixel(centre(engine::notice_rect()))));

    const engine::Rect panel = engine::notice_rect();
    EXPECT_GT(panel.size.width, 200);
    EXPECT_LT(panel.size.width, 768);
    EXPECT_LT(panel.maxY(), 1024 / 2) << "low in the picture, clear of the middle";
    auto look = [&] {
        const Picture p = frame();
        return std::make_tuple(p.at(centre(panel).x, panel.minY() + 8), p.at(panel.minX() + 1, panel.minY() + 1),
                               count(p, panel, kGreen), p.at(20, 20));
    };
    {
        SCOPED_TRACE("at once");
        auto [middle, corner, green, away] = look();
        EXPECT_FALSE(near(middle, kWhite, 60)) << "the panel";
        EXPECT_TRUE(near(corner, kWhite, 2)) << "its corners are round";
        EXPECT_GT(green, 1000) << "the tick's badge";
        EXPECT_TRUE(near(away, kWhite, 2)) << "the rest of the picture is the game's";
    }
    auto at = [&](double seconds) {
        while (engine::director().gameTime() < seconds - 1e-6) engine::director().tick(0.05f);
    };
    const double start = engine::director().gameTime();
    at(start + 1.5);
    EXPECT_EQ(engine::notice_opacity(), 255) << "still there";
    at(start + 2.2);
    const int fading = engine::notice_opacity();
    EXPECT_GT(fading, 30);
    EXPECT_LT(fading, 225);
    {
        SCOPED_TRACE("fading");
        auto [middle, corner, green, away] = look();
        EXPECT_FALSE(near(middle, kWhite, 20));
        EXPECT_LT(green, 1000) << "fainter";
        (void)corner;
        (void)away;
    }
    at(start + 2.55);
    EXPECT_FALSE(engine::notice_showing());
    EXPECT_EQ(engine::notice_text(), "");
    EXPECT_TRUE(near(std::get<0>(look()), kWhite, 2)) << "gone";

    // A new notice replaces one showing; with no view there is nothing to
    // draw in, and it is still recorded.
    notice.text = "One";
    engine::show_notice(notice);
    notice.text = "Two";
    engine::show_notice(notice);
    EXPECT_EQ(engine::notice_text(), "Two");
    engine::Renderer* r = engine::current_renderer();
    engine::set_current_renderer(nullptr);
    notice.text = "Three";
    EXPECT_FALSE(engine::show_notice(notice));
    engine::set_current_renderer(r);
    EXPECT_EQ(engine::trace().recordsOfType("notice").back()["shown"], false);
}

}  // namespace
}  // namespace render_test
