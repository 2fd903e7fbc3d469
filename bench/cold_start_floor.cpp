// The floor under the game's cold start: what any program must do to show
// the title screen headless, and nothing else. It starts SDL, GL and audio
// as the game's headless run does (the same hints, the same offscreen window
// and GLES2 renderer, the same mixer parameters), decodes the image files it
// is given, uploads each, draws each once, and stops when that frame's
// pixels are done, printing the moment as the game's --first-frame does.
//
//   ./build/cold_start_floor IMAGE.png...
//
// cold_start_bench passes it the title screen's own images, as the game's
// texture cache lists them. Linked with SDL2, SDL2_image and SDL2_mixer only:
// the game starts no font renderer before its first frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "cold_start_floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // engine/headless.cpp and engine/video.cpp, in that order.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_GL_ResetAttributes();
    // The game's surface attributes (app/app_lifecycle.cpp), then an ES 2.0 context.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("zorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 768, 1024, SDL_WINDOW_OPENGL);
    if (!window) return fail("window");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return fail("renderer");

    // engine/audio.cpp.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio");
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return fail("mixer");
    Mix_AllocateChannels(16);

    // Every image decoded, then uploaded and drawn once, in one frame.
    std::vector<SDL_Surface*> images;
    for (int i = 1; i < argc; ++i) {
        SDL_Surface* s = IMG_Load(argv[i]);
        if (!s) {
            std::fprintf(stderr, "cold_start_floor: cannot read \"%s\": %s\n", argv[i], IMG_GetError());
            return 1;
        }
        images.push_back(s);
    }
    SDL_SetRenderDrawColor(renderer, 20, 10, 30, 255);
    SDL_RenderClear(renderer);
    std::vector<SDL_Texture*> textures;
    for (SDL_Surface* s : images) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        if (!t) return fail("upload");
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        const SDL_Rect at{0, 0, s->w, s->h};
        SDL_RenderCopy(renderer, t, nullptr, &at);
        textures.push_back(t);
        SDL_FreeSurface(s);
    }
    SDL_RenderPresent(renderer);
    auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (!finish) return fail("glFinish");
    finish();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first frame drawn at %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fflush(stdout);

    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
