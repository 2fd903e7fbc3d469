// Packs the content into the web page's packages, as the game's own tables
// split it (app/content_packages.h): run at build time, under node, with the
// content folder and the page's folder:
//
//   node content_packer.js ASSETS_DIR SITE_DIR
//
// writes SITE_DIR/content/<package>.data (its files one after another) and
// SITE_DIR/content.json, which the page reads: every package's file, size
// and files (name and size, in the order they lie in it), the packages of
// each name the game asks for (a screen's short name, the title's package
// first; "music"), and the content files no
// package holds because nothing in the game opens them. A file a list names
// that is not in ASSETS_DIR stops the build.
#include "app/content_packages.h"
#include "app/screens.h"
#include "engine/storage.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: content_packer ASSETS_DIR SITE_DIR\n";
        return 2;
    }
    const fs::path assets = argv[1], site = argv[2];
    engine::set_assets_dir(assets.string());
    frame::register_screens(screen_table());

    const fs::path folder = site / "content";
    fs::remove_all(folder);
    fs::create_directories(folder);
    nlohmann::json manifest = {{"packages", nlohmann::json::object()}, {"names", nlohmann::json::object()}};
    std::set<std::string> packed;
    for (const ContentPackage& p : content_packages()) {
        const std::string file = "content/" + p.name + ".data";
        std::ofstream out(site / file, std::ios::binary);
        nlohmann::json files = nlohmann::json::array();
        size_t bytes = 0;
        for (const std::string& name : p.files) {
            std::ifstream in(assets / name, std::ios::binary);
            if (!in) {
                std::cerr << "content_packer: \"" << name << "\" (package " << p.name << ") is not in " << assets
                          << "\n";
                return 1;
            }
            const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            out.write(data.data(), std::streamsize(data.size()));
            files.push_back({name, data.size()});
            bytes += data.size();
            packed.insert(name);
        }
        if (!out) {
            std::cerr << "content_packer: cannot write " << (site / file) << "\n";
            return 1;
        }
        manifest["packages"][p.name] = {{"file", file}, {"bytes", bytes}, {"files", files}};
        std::printf("content_packer: %-22s %3zu files %9zu bytes\n", p.name.c_str(), p.files.size(), bytes);
    }
    for (const auto& [name, packages] : content_names()) manifest["names"][name] = packages;
    nlohmann::json left_out = nlohmann::json::array();
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), assets).generic_string();
        if (name.find(".tmp") == std::string::npos && !packed.count(name)) left_out.push_back(name);
    }
    manifest["left_out"] = left_out;
    std::ofstream(site / "content.json") << manifest.dump(1) << "\n";
    std::printf("content_packer: %zu files no screen opens are left out\n", left_out.size());
    return 0;
}
