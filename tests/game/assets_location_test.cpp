// Where the desktop game looks for its content by default: the installed
// folder found from the binary's own folder (so a moved install still finds
// it), else the content the build generated.
#include "app/assets_location.h"
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using game_test::TempDir;

TEST(AssetsLocation, InstalledContentBesideTheBinaryElseTheBuiltContent) {
    TempDir prefix("assets-location");
    const fs::path bin = prefix.path() / "bin";
    const fs::path installed = prefix.path() / "share" / "zorvane" / "assets";
    fs::create_directories(bin);
    fs::create_directories(installed);
    fs::create_directories(prefix.path() / "lonely" / "bin");  // an install without its content
    std::ofstream(prefix.path() / "share" / "file") << "not a folder";

    struct Case {
        const char* what;
        std::string exeDir;
        const char* relative;
        const char* built;
        std::string want;
    } cases[] = {
        {"installed, as this build installs it", bin.string() + "/", GAME_INSTALLED_ASSETS_DIR, "/built",
         installed.string()},
        {"installed, written out", bin.string(), "../share/zorvane/assets", "/built", installed.string()},
        {"no content beside the binary", (prefix.path() / "lonely" / "bin").string(), "../share/zorvane/assets",
         "/built", "/built"},
        {"a file where the folder should be", bin.string(), "../share/file", "/built", "/built"},
        {"binary's folder unknown", "", "../share/zorvane/assets", "/built", "/built"},
        {"no installed path", bin.string(), nullptr, "/built", "/built"},
        {"empty installed path", bin.string(), "", "/built", "/built"},
        {"nothing at all", (prefix.path() / "lonely" / "bin").string(), "../share/zorvane/assets", nullptr, ""},
    };
    // The first row holds while the install keeps GNU's default bin/ and share/.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(default_assets_dir(c.exeDir, c.relative, c.built), c.want);
    }
}

}  // namespace
