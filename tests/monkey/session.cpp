/*
 * Sets up the process-wide state the game reads, then starts it on a headless runner; the globals,
 * folders and trace must be ready before start(), which runs game_native_init.
 */
#include "tests/monkey/session.h"

#include "app/app_lifecycle.h"
#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "app/host_bridge/host_lookup.h"
#include "engine/log.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "tests/support/content_folder.h"
#include "tests/support/game_globals.h"

#include <cstdlib>

namespace monkey {

Session::Session(const std::filesystem::path& folder) : folder_(folder) {
    reset_globals();
    host::set_host_lookup(nullptr);

    std::error_code ec;
    std::filesystem::create_directories(folder_ / "storage", ec);
    std::filesystem::create_directories(pictures(), ec);
    engine::set_assets_dir(test_content_folder());
    engine::set_writable_dir(std::filesystem::absolute(folder_ / "storage").string());
    setenv("XDG_PICTURES_DIR", std::filesystem::absolute(pictures()).c_str(), 1);
    engine::set_log_to_stderr(false);
    // Records are kept and then cleared, so the trace holds nothing from an earlier session in the
    // same process.
    engine::trace().keepRecords(true);
    engine::trace().clear();

    engine::HeadlessOptions opts;
    opts.shotsDir = (folder_ / "shots").string();
    opts.wantRenderer = true;  // the photo view's camera draws its picture
    runner_ = std::make_unique<engine::HeadlessRunner>(opts);
    started_ = runner_->start(game_native_init);
}

Session::~Session() {
    // The runner goes first, by hand: left to member destruction it would outlive the lookup reset
    // below.
    runner_.reset();
    host::set_host_lookup(nullptr);
}

}  // namespace monkey
