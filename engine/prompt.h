#pragma once
// The window's own overlay, drawn by the engine over every frame (shots
// included) and knowing nothing of the game: a question and a notice.
//
// A question asked inside the window, on top of the game: a dimmed picture,
// a panel with the question and a row of answer buttons, each with its words
// and, when the caller gives one, a picture drawn by the engine (a tick, a
// cross) for a player who cannot read yet. While it shows, it takes every
// touch and key (the game carries on underneath but hears nothing).
//
// Answers by mouse or finger (press and release on the same button), or by
// keyboard: Left/Right or Tab move the highlight, Enter or Space take the
// highlighted answer, the back key (Escape, Backspace, the Android back key)
// takes the cancel answer, and an answer's own first letter takes that
// answer. The highlight starts on the cancel answer, so Enter alone never
// takes the other one.

#include "engine/geometry.h"

#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

class Renderer;

// A picture drawn with shapes, needing no image file: a white tick on a
// green badge, a white cross on a red one.
enum class Mark { None, Tick, Cross };

struct Question {
    std::string text;                  // what is asked
    std::vector<std::string> answers;  // left to right
    std::vector<Mark> marks;           // each answer's picture, in the same order; missing ones: none
    int cancelAnswer = 0;              // the back key's answer, highlighted first
    std::string fontFile;              // an asset; the engine's own font when empty or missing
    std::function<void(int answer)> onAnswer;
};

// Shows the prompt (replacing one already showing, which gets no answer).
// False when there is nothing to draw it in (no view); the caller answers
// for the player then.
bool show_prompt(Question question);
bool prompt_showing();
// Takes the event when a prompt shows (true), else leaves it (false). A key
// is an SDL key code, taken when released; mouse and finger points are in
// the picture's pixels, top-left origin.
bool prompt_handle_key(int sdlKey);
bool prompt_handle_touch(bool down, Vec2 picturePixel);
// The answer that is highlighted now, -1 when no prompt shows.
int prompt_highlight();
// Each answer button's rectangle in design units (tests, tools).
std::vector<Rect> prompt_buttons();
// Draws the prompt over what the frame holds (nothing when none shows).
void prompt_draw(Renderer& r);
// Closes it without an answer (the game is being torn down).
void prompt_close();

// A notice: a few words (and a mark, when given) in a rounded panel near the
// bottom of the picture, shown at once for a few seconds of game time, the
// last of them fading out. It takes no touch or key: the game plays on under
// it. A new notice replaces the one showing. Every notice is a "notice"
// record in the trace ("text", "mark", "shown": whether there is a view to
// draw it in); with no view nothing is drawn and show_notice answers false.
struct Notice {
    std::string text;
    Mark mark = Mark::None;
    std::string fontFile;  // an asset; the engine's own font when empty or missing
    float seconds = 2.5f;  // on screen, the fade included
};
bool show_notice(Notice notice);
bool notice_showing();
// The words showing, empty when none are.
std::string notice_text();
// The panel's rectangle in design units (empty when none shows).
Rect notice_rect();
// How opaque the notice is now, 0 to 255 (0 when none shows).
int notice_opacity();
// Draws the notice over what the frame holds; it ends here once its time
// is up.
void notice_draw(Renderer& r);
void notice_close();

}  // namespace engine
