// contact_sheet IN_DIR OUT_DIR [--cols N] [--rows N] [--cell PIXELS]
//
// Renders every PNG file of IN_DIR (not its subfolders) into labelled sheets
// OUT_DIR/sheet-01.png, sheet-02.png, ...: each image scaled to fit its cell,
// on a checkerboard so that transparency shows, with its file name and size
// under it. Files are taken in name order, ignoring case.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lays out the PNG files of a folder in a grid of cells on numbered sheets, drawn with cairo. main
// fills an Options from the arguments, collects the sorted file list once and calls draw_sheet for
// each page with the index of its first file. draw_sheet paints the title, then for each cell the
// checkerboard, the scaled image and two label lines. An unreadable image is marked as such in its
// cell and the sheet goes on, while a sheet that cannot be written makes the exit code 1.
struct Options {
    fs::path in, out;
    int cols = 6, rows = 5, cell = 200;
};

constexpr int kPad = 12;       // around each cell
constexpr int kLabel = 40;     // room for two label lines under a cell
constexpr int kHeader = 36;    // sheet title

// Takes a whole decimal number within lo..hi and leaves `out` alone otherwise. An empty string
// stops at end == s, "12x" at the leftover character, and a number too big for long is clamped by
// strtol and fails the range.
bool parse_int(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        int* target = a == "--cols" ? &o.cols : a == "--rows" ? &o.rows : a == "--cell" ? &o.cell : nullptr;
        if (target) {
            // The increment also consumes the value, so the loop does not see it as a folder name.
            if (i + 1 >= argc || !parse_int(argv[++i], 1, a == "--cell" ? 2000 : 50, *target)) return false;
        } else if (a.rfind("--", 0) == 0) {
            // An unknown option is an error, not a folder name; this test must follow the known
            // ones.
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return false;
    o.in = positional[0];
    o.out = positional[1];
    return true;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<fs::path> png_files(const fs::path& dir) {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file() && lower(e.path().extension().string()) == ".png") v.push_back(e.path());
    }
    std::sort(v.begin(), v.end(), [](const fs::path& a, const fs::path& b) {
        const std::string la = lower(a.filename().string()), lb = lower(b.filename().string());
        // Names that differ only in case fall back to the exact comparison, so the order does not
        // depend on how the directory is listed.
        return la != lb ? la < lb : a.filename() < b.filename();
    });
    return v;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    const double sq = 12;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Squares at the right and bottom edges may stick out: a 200-pixel cell takes 17 squares, 204
    // pixels, and the clip trims the last 4. The restore at the end lifts the clip again.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.85);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.64, 0.64, 0.7);
    for (int j = 0; j * sq < h; ++j) {
        // Odd rows start one square in, which makes the pattern alternate. The squares gather in
        // one path for the single fill below.
        for (int i = (j % 2); i * sq < w; i += 2) cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws `s` centred on cx at baseline y, shortened with "..." to fit `width`.
void label(cairo_t* cr, std::string s, double cx, double y, double width) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    if (e.x_advance > width) {
        // Measures with the dots included, at the font size the caller has set. At least one
        // character stays, even if the result is still too wide.
        while (s.size() > 1) {
            s.pop_back();
            cairo_text_extents(cr, (s + "...").c_str(), &e);
            if (e.x_advance <= width) break;
        }
        s += "...";
    }
    cairo_text_extents(cr, s.c_str(), &e);
    // Half the advance is taken off to centre the text: 80 wide at cx 100 starts at 60.
    cairo_move_to(cr, cx - e.x_advance / 2, y);
    cairo_show_text(cr, s.c_str());
}

// Splits a long name over two lines at a space, dash or underscore near its middle.
std::pair<std::string, std::string> split_name(cairo_t* cr, const std::string& name, double width) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, name.c_str(), &e);
    if (e.x_advance <= width) return {name, ""};
    size_t best = std::string::npos;
    // The first and last characters are skipped, so neither half can be empty.
    for (size_t i = 1; i + 1 < name.size(); ++i) {
        if (name[i] != ' ' && name[i] != '-' && name[i] != '_') continue;
        // The break nearest the middle wins, the earlier one on a tie. "pumpkin-face_01.png" has
        // its middle at 9 and breaks at 7 and 12, so it splits into "pumpkin-" and "face_01.png".
        if (best == std::string::npos || std::abs(long(i) - long(name.size() / 2)) < std::abs(long(best) - long(name.size() / 2)))
            best = i;
    }
    // With nowhere to break, the name stays whole and label shortens it.
    if (best == std::string::npos) return {name, ""};
    return {name.substr(0, best + 1), name.substr(best + 1)};
}

bool draw_sheet(const Options& o, const std::vector<fs::path>& files, size_t first, int page, int pages) {
    // With the defaults a cell takes 224 by 264 pixels, labels and padding included, and a sheet
    // 1344 by 1356.
    const int cw = o.cell + 2 * kPad, ch = o.cell + kLabel + 2 * kPad;
    const int w = o.cols * cw, h = kHeader + o.rows * ch;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.13, 0.22);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 1, 1, 1);
    const std::string title = o.in.filename().string() + "  -  sheet " + std::to_string(page) + " of " +
                              std::to_string(pages) + "  (" + std::to_string(files.size()) + " images)";
    cairo_move_to(cr, kPad, 24);
    cairo_show_text(cr, title.c_str());

    const size_t per_sheet = size_t(o.cols) * size_t(o.rows);
    for (size_t k = 0; k < per_sheet && first + k < files.size(); ++k) {
        const fs::path& file = files[first + k];
        // The row relies on integer division. With 6 columns, k = 8 is column 2 of row 1, at x =
        // 460 and y = 312 by default.
        const double x = double(k % o.cols) * cw + kPad, y = kHeader + double(k / o.cols) * ch + kPad;
        checkerboard(cr, x, y, o.cell, o.cell);
        cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
        std::string size_text;
        // On failure cairo returns a surface in an error state, not null, so the status is what to
        // test, and destroying it below is fine either way.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            const int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
            size_text = std::to_string(iw) + " x " + std::to_string(ih);
            // The smaller ratio makes both sides fit, and small images are enlarged. 400 x 100 in
            // a 200 cell gets 0.5, so 200 x 50 with 75 pixels above and below.
            const double s = std::min(double(o.cell) / iw, double(o.cell) / ih);
            cairo_save(cr);
            // Translating before scaling keeps the offset in sheet pixels.
            cairo_translate(cr, x + (o.cell - iw * s) / 2, y + (o.cell - ih * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            size_text = "unreadable";
            std::fprintf(stderr, "contact_sheet: cannot read %s\n", file.c_str());
        }
        cairo_surface_destroy(img);
        // Must come before split_name, which measures with the current font; the title was set at
        // 16.
        cairo_set_font_size(cr, 12);
        cairo_set_source_rgb(cr, 1, 1, 1);
        const auto [l1, l2] = split_name(cr, file.filename().string(), o.cell + kPad);
        label(cr, l1, x + o.cell / 2.0, y + o.cell + 14, o.cell + kPad);
        cairo_set_source_rgb(cr, 0.75, 0.72, 0.85);
        // The size has the second line to itself unless the name needed it too.
        label(cr, l2.empty() ? size_text : l2 + "  " + size_text, x + o.cell / 2.0, y + o.cell + 29, o.cell + kPad);
    }
    cairo_destroy(cr);
    char name[32];
    // Pads to two digits; page 100 simply becomes sheet-100.png.
    std::snprintf(name, sizeof name, "sheet-%02d.png", page);
    const fs::path out = o.out / name;
    const bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok) std::fprintf(stderr, "contact_sheet: cannot write %s\n", out.c_str());
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: contact_sheet IN_DIR OUT_DIR [--cols N] [--rows N] [--cell PIXELS]\n");
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(o.in, ec)) {
        std::fprintf(stderr, "contact_sheet: %s is not a folder\n", o.in.c_str());
        return 1;
    }
    fs::create_directories(o.out, ec);
    const auto files = png_files(o.in);
    const size_t per_sheet = size_t(o.cols) * size_t(o.rows);
    // Rounds up: 61 files at 30 a sheet make 3 pages. An empty folder makes none, and the run
    // still succeeds.
    const int pages = int((files.size() + per_sheet - 1) / per_sheet);
    bool ok = true;
    // draw_sheet stands left of the && so that later sheets are still drawn after one fails.
    for (int p = 0; p < pages; ++p) ok = draw_sheet(o, files, size_t(p) * per_sheet, p + 1, pages) && ok;
    std::printf("contact_sheet: %zu images on %d sheets in %s\n", files.size(), pages, o.out.c_str());
    return ok ? 0 : 1;
}
