// Test entry point: every test binary starts here so that engine state and
// log noise are set up the same way everywhere.
#include "engine/log.h"
#include "engine/trace.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::set_log_to_stderr(false);
    engine::trace().keepRecords(true);  // the tests read what the game did
    return RUN_ALL_TESTS();
}
