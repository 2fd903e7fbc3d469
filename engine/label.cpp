#include "engine/label.h"

#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/trace.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unistd.h>

namespace engine {

bool ttf_ready() {
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        debug_log("Label: cannot start the font renderer: %s", TTF_GetError());
        return false;
    }();
    return ok;
}

const std::string& fallback_font_path() {
    static const std::string path = [] {
        for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                              "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
            if (access(p, R_OK) == 0) return std::string(p);
        return std::string();
    }();
    return path;
}

namespace {

// Open fonts by (file path, pixel size), kept for the life of the process.
// Keyed by the full path, not the asset name: a later run from another
// assets folder opens its own font rather than one cached from the first.
// A font that cannot be opened is reported once and remembered as null.
class FontCache {
public:
    TTF_Font* get(const std::string& file, int size) {
        // The engine's own font is a file of the system's, not an asset.
        const std::string path = file == fallback_font_path() ? file : asset_path(file);
        auto key = std::make_pair(path, size);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        TTF_Font* font = nullptr;
        if (ttf_ready()) font = TTF_OpenFont(path.c_str(), size);
        if (!font && reported_.insert(path).second) {
            debug_log("Label: cannot open font \"%s\" (%s)", file.c_str(), TTF_GetError());
            trace().record("missing", {{"path", file}});
        }
        fonts_[key] = font;
        return font;
    }
    ~FontCache() {
        if (!TTF_WasInit()) return;  // someone shut the font renderer down already
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
    }

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

FontCache& fonts() {
    static FontCache cache;
    return cache;
}

size_t code_points(const std::string& s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label::~Label() = default;

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            Size box, TextAlign h, TextVAlign v) {
    auto l = std::make_unique<Label>();
    l->text_ = text;
    l->font_ = fontFile;
    l->size_ = fontSize;
    l->box_ = box;
    l->h_ = h;
    l->v_ = v;
    l->rebuild();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(Color4B c) { color_ = c; }

// Renders the text in white (the colour is applied when drawing) and sizes
// the label: the text's size, or the fixed box on each axis that has one.
void Label::rebuild() {
    rendered_.reset();
    const int px = std::max(1, int(std::lround(size_)));
    Size text{0, 0};
    if (TTF_Font* font = fonts().get(font_, px)) {
        text.height = float(TTF_FontHeight(font));
        if (!text_.empty()) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text_.c_str(), {255, 255, 255, 255})) {
                rendered_ = Texture::fromSurface(s, "label:" + text_);
                if (rendered_) text = rendered_->size();
            } else {
                debug_log("Label: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
            }
        }
    } else {
        // No font: an estimate of an average face, so layout still works.
        text = {0.55f * px * float(code_points(text_)), std::ceil(1.2f * px)};
    }
    setContentSize({box_.width > 0 ? box_.width : text.width, box_.height > 0 ? box_.height : text.height});
}

void Label::draw(Renderer& r, const Affine& world) {
    if (!rendered_) return;
    const Size box = contentSize(), text = rendered_->size();
    float x = 0, y = 0;
    if (h_ == TextAlign::Center) x = (box.width - text.width) / 2;
    if (h_ == TextAlign::Right) x = box.width - text.width;
    if (v_ == TextVAlign::Top) y = box.height - text.height;
    if (v_ == TextVAlign::Center) y = (box.height - text.height) / 2;
    const Color4B c{color_.r, color_.g, color_.b, mul255(color_.a, opacity())};
    r.drawQuad(rendered_.get(), world * Affine::translation(x, y), text, c, false, false);
}

void Label::describe(std::string& /*imageFile*/, std::string& text) const { text = text_; }

}  // namespace engine
