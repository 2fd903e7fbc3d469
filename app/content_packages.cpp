/*
 * Groups the game's files by the exact set of screens that can open them, so that each file lands
 * in one package. content_packages puts the title's and the music's packages at positions 0 and 1,
 * and its later steps rely on that order. packages_of then reads the split from the side of one
 * screen, and content_names does so for every screen in the table.
 */
#include "app/content_packages.h"

#include "app/app_lifecycle.h"

#include <algorithm>
#include <map>

namespace {

void add_once(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

bool holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

std::vector<std::string> startup_files() {
    std::vector<std::string> out(std::begin(kStartupFiles), std::end(kStartupFiles));
    return out;
}

std::vector<std::string> screen_files(frame::ScreenId id) {
    std::vector<std::string> out;
    const frame::ScreenAssets assets = frame::assets_of(id);
    for (const auto* list : {&assets.images, &assets.effects, &assets.files})
        for (const std::string& name : *list) add_once(out, name);
    return out;
}

std::vector<ContentPackage> content_packages() {
    std::vector<ContentPackage> out;
    ContentPackage title{"title", {}, startup_files()};
    for (const frame::ScreenTraits& row : frame::screens()) title.users.push_back(row.id);
    for (const std::string& name : screen_files(frame::ScreenId::Title)) add_once(title.files, name);
    out.push_back(std::move(title));
    out.push_back({kMusicContent, {}, {kMusic}});

    // Every other file, by the screens that can open it, in the screens' order.
    std::map<std::string, std::vector<frame::ScreenId>> users;
    // The map sorts by file name, so this list keeps the order in which files are first met;
    // packages and the files in them follow it.
    std::vector<std::string> order;
    for (const frame::ScreenTraits& row : frame::screens()) {
        if (row.id == frame::ScreenId::Title) continue;
        for (const std::string& name : screen_files(row.id)) {
            if (holds(out[0].files, name) || holds(out[1].files, name)) continue;
            auto [it, fresh] = users.try_emplace(name);
            if (fresh) order.push_back(name);
            if (std::find(it->second.begin(), it->second.end(), row.id) == it->second.end())
                it->second.push_back(row.id);
        }
    }
    for (const std::string& name : order) {
        const std::vector<frame::ScreenId>& ids = users[name];
        // Ids were added in table order, so the same set of screens gives the same name: a file of
        // "dress-up" and "photo" goes to "dress-up+photo".
        std::string package;
        for (frame::ScreenId id : ids) {
            if (!package.empty()) package += '+';
            package += frame::traits(id).name;
        }
        auto it = std::find_if(out.begin(), out.end(), [&](const ContentPackage& p) { return p.name == package; });
        if (it == out.end()) {
            out.push_back({package, ids, {}});
            // push_back may move the vector's storage, so the iterator is taken afresh.
            it = out.end() - 1;
        }
        it->files.push_back(name);
    }
    // The title's and the music's first, then by first screen, then by how
    // many share it.
    std::stable_sort(out.begin() + 2, out.end(), [](const ContentPackage& a, const ContentPackage& b) {
        // front() needs a user. Each package from the third on has one, but the music's has none,
        // which is why the sort starts after the first two.
        if (a.users.front() != b.users.front()) return a.users.front() < b.users.front();
        return a.users.size() < b.users.size();
    });
    return out;
}

namespace {

std::vector<std::string> packages_of(const std::vector<ContentPackage>& packages, frame::ScreenId id) {
    std::vector<std::string> out;
    // The title's package is matched by name, so it is returned for every id.
    for (const ContentPackage& p : packages)
        if (p.name == "title" || std::find(p.users.begin(), p.users.end(), id) != p.users.end()) out.push_back(p.name);
    return out;
}

}  // namespace

std::vector<std::string> packages_of(frame::ScreenId id) { return packages_of(content_packages(), id); }

std::vector<std::pair<std::string, std::vector<std::string>>> content_names() {
    // The split made once, for every screen.
    const std::vector<ContentPackage> packages = content_packages();
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const frame::ScreenTraits& row : frame::screens()) out.emplace_back(row.name, packages_of(packages, row.id));
    out.emplace_back(kMusicContent, std::vector<std::string>{kMusicContent});
    return out;
}
