// The question asked inside the window: which answer each way of replying
// gives, and that it shows over the picture.
#include "render_support.h"

#include "engine/prompt.h"
#include "engine/sprite.h"

#include <SDL2/SDL.h>

namespace render_test {
namespace {

class PromptTest : public RenderTest {
protected:
    void TearDown() override {
        engine::prompt_close();
        RenderTest::TearDown();
    }
    // Shows "Exit the game?" with No (the cancel answer) and Yes.
    void ask() {
        answer_ = -1;
        answers_ = 0;
        engine::Question question;
        question.text = "Exit the game?";
        question.answers = {"No", "Yes"};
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
    int answer_ = -1, answers_ = 0;
};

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
    auto root = engine::Node::create();
    engine::Sprite* background = nullptr;
    write_bands(assets_ / "white.png", 768, 1024, {{255, 255, 255, 255}});
    background = root->addChild(engine::Sprite::create("white.png"));
    background->setPosition(384, 512);
    auto frame = [&] {
        engine::Renderer& r = renderer();
        r.beginFrame();
        r.drawTree(*root);
        engine::prompt_draw(r);
        Picture p;
        EXPECT_TRUE(engine::video_read_pixels(p.px, p.w, p.h));
        r.endFrame();
        return p;
    };
    ask();
    const engine::Rect no = engine::prompt_buttons()[0];
    Picture asked = frame();
    EXPECT_FALSE(near(asked.at(20, 20), {255, 255, 255, 255}, 20)) << "the picture is dimmed";
    EXPECT_FALSE(near(asked.at(centre(no).x, centre(no).y), asked.at(20, 20), 20)) << "a button";
    // No font asset was given: the question is in the engine's own font.
    int words = 0;
    for (float y = no.maxY() + 20; y < 700; y += 1)
        for (float x = 100; x < 668; x += 1) words += near(asked.at(x, y), {255, 246, 230, 255}, 40) ? 1 : 0;
    EXPECT_GT(words, 300) << "the question's words";
    engine::prompt_handle_key(SDLK_ESCAPE);
    EXPECT_TRUE(near(frame().at(20, 20), {255, 255, 255, 255}, 2)) << "gone once answered";
}

}  // namespace
}  // namespace render_test
