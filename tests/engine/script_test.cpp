// The runner's script parser: what each command line becomes, and how bad
// lines are reported.
#include "engine/script.h"

#include <gtest/gtest.h>

using engine::parse_script;
using engine::ScriptCommand;

namespace {

// Expected result for one line, compared field by field. Operands a command doesn't use are listed
// as zero or an empty name and are checked too, so "wait 1.5" must leave both points at 0. Only
// drag fills the second point; "slide 5 6 0.25" puts 5, 6 in the first and 0.25 in seconds.
struct Good {
    const char* line;
    ScriptCommand::Kind kind;
    float ax, ay, bx, by;
    double seconds;
    const char* name;
};

TEST(ScriptParser, GoodLinesBecomeCommands) {
    // The longest wait fits under the frame cap tested in SecondsBecomeWholeFrames: 33333333 * 60
    // = 1999999980, while one second more would pass 2000000000. The last row shows that tabs
    // separate words and a carriage return at the end is dropped, so files with CRLF line ends
    // parse too.
    const Good cases[] = {
        {"wait 1.5", ScriptCommand::Wait, 0, 0, 0, 0, 1.5, ""},
        {"wait 0", ScriptCommand::Wait, 0, 0, 0, 0, 0, ""},
        {"wait 33333333", ScriptCommand::Wait, 0, 0, 0, 0, 33333333, ""},  // the longest wait
        {"down 10 20", ScriptCommand::Down, 10, 20, 0, 0, 0, ""},
        {"move -5.25 1e3", ScriptCommand::Move, -5.25f, 1000, 0, 0, 0, ""},
        {"up 768 1024", ScriptCommand::Up, 768, 1024, 0, 0, 0, ""},
        // Points far outside the frame are kept as they are.
        {"tap -5000000 3000000.5", ScriptCommand::Tap, -5000000, 3000000.5f, 0, 0, 0, ""},
        {"drag 1 2 3 4 0.5", ScriptCommand::Drag, 1, 2, 3, 4, 0.5, ""},
        {"slide 5 6 0.25", ScriptCommand::Slide, 5, 6, 0, 0, 0.25, ""},
        {"key back", ScriptCommand::KeyBack, 0, 0, 0, 0, 0, ""},
        {"key other", ScriptCommand::KeyOther, 0, 0, 0, 0, 0, ""},
        {"shot title_1", ScriptCommand::Shot, 0, 0, 0, 0, 0, "title_1"},
        {"  dump scene-2.a  # trailing comment", ScriptCommand::Dump, 0, 0, 0, 0, 0, "scene-2.a"},
        {"\ttap\t1  2\r", ScriptCommand::Tap, 1, 2, 0, 0, 0, ""},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptCommand> cmds;
        std::string error;
        ASSERT_TRUE(parse_script(c.line, cmds, error)) << error;
        // A wrong count ends the test here, because cmds[0] below must not be read from an empty
        // vector.
        ASSERT_EQ(cmds.size(), 1u);
        const ScriptCommand& cmd = cmds[0];
        EXPECT_EQ(cmd.kind, c.kind);
        // Numbering starts at 1, and a line with no newline after it still counts.
        EXPECT_EQ(cmd.line, 1);
        EXPECT_FLOAT_EQ(cmd.a.x, c.ax);
        EXPECT_FLOAT_EQ(cmd.a.y, c.ay);
        EXPECT_FLOAT_EQ(cmd.b.x, c.bx);
        EXPECT_FLOAT_EQ(cmd.b.y, c.by);
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
        EXPECT_EQ(cmd.name, c.name);
    }
}

TEST(ScriptParser, BadLinesAreNamedWithTheirNumber) {
    struct Bad {
        const char* line;
        // Only a part of the message, so the words around it may change without breaking the row.
        const char* mentions;
    };
    // Numbers must be plain finite decimals, though strtod would also take the hex, nan and inf
    // spellings. Coordinates must fit a float, whose largest value is about 3.4e38, so 1e39 is
    // refused. "wait 1e20" is a readable number and fails only on the limit for seconds.
    const Bad cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 1", "'tap' takes 2"},
        {"tap 1 2 3", "'tap' takes 2"},
        {"tap 1 y", "'y' is not a number"},
        {"tap 1 2x", "'2x' is not a number"},
        {"move nan 2", "'nan' is not a number"},
        {"down inf 2", "'inf' is not a number"},
        {"wait 0x10", "'0x10' is not a number"},
        {"tap 0x1p4 2", "'0x1p4' is not a number"},
        {"wait infinity", "'infinity' is not a number"},
        {"tap 1e39 0", "'1e39' is out of range"},
        {"drag 1 -4e38 3 4 1", "'-4e38' is out of range"},
        {"wait", "'wait' takes 1"},
        {"wait -1", "cannot be negative"},
        {"drag 1 2 3 4", "'drag' takes 5"},
        {"drag 1 2 3 4 -0.5", "cannot be negative"},
        {"slide 1 2", "'slide' takes 3"},
        {"slide 1 2 -1", "cannot be negative"},
        {"wait 1e20", "cannot exceed 33333333 seconds"},
        {"drag 1 2 3 4 4e7", "cannot exceed 33333333 seconds"},
        {"key", "'key' takes 'back' or 'other'"},
        {"key menu", "'key' takes 'back' or 'other'"},
        {"shot", "'shot' takes one name"},
        {"shot a b", "'shot' takes one name"},
        {"shot ../escape", "not a valid name"},
        {"dump sub/dir", "not a valid name"},
        {"dump .hidden", "not a valid name"},
        {"TAP 1 2", "unknown command 'TAP'"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptCommand> cmds;
        std::string error;
        // The bad line is the third one: blank lines and comments still count.
        std::string text = "# a tour\n\n" + std::string(c.line) + "\nwait 1\n";
        EXPECT_FALSE(parse_script(text, cmds, error));
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // The valid "wait 1" after the bad line must not come back either: a script that fails
        // yields no commands.
        EXPECT_TRUE(cmds.empty());
    }
}

TEST(ScriptParser, WholeScriptKeepsOrderAndLineNumbers) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parse_script("wait 1\n# comment only\n\ntap 1 2 # note\nshot a\n", cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].line, 1);
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_EQ(cmds[2].line, 5);
    // An empty script is valid. The vector still holds the three commands from above, so finding
    // it empty shows that parse_script replaces its contents instead of appending.
    EXPECT_TRUE(parse_script("", cmds, error));
    EXPECT_TRUE(cmds.empty());
}

TEST(ScriptParser, SecondsBecomeWholeFrames) {
    EXPECT_EQ(engine::frames_for_seconds(0), 0);
    EXPECT_EQ(engine::frames_for_seconds(1), 60);
    EXPECT_EQ(engine::frames_for_seconds(0.5), 30);
    // 0.001 * 60 is 0.06 of a frame, which plain rounding would turn into 0.
    EXPECT_EQ(engine::frames_for_seconds(0.001), 1);  // a positive wait is never skipped
    // 1e12 seconds would be 6e13 frames, so the result stops at a cap that still fits a signed
    // 32-bit int.
    EXPECT_EQ(engine::frames_for_seconds(1e12), 2000000000);
    EXPECT_EQ(engine::frames_for_seconds(1e20), 2000000000);  // beyond what rounding can hold
    EXPECT_EQ(engine::frames_for_seconds(1e300), 2000000000);
}

}  // namespace
