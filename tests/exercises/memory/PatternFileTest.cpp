/*
 * Feeds hand-written property lists to PatternFile::fromBytes and checks which sets, patterns and
 * figures come out. The string builders nest: figures go into a pattern dictionary, patterns into
 * a set, sets into the root array, and the finished text is parsed from memory under a Rules
 * value. Faulty input must cost only the part it spoils and must show up in the log. The tests
 * count those lines with LogCapture, which has to exist before the parse it watches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "exercises/memory/PatternFile.h"

using exercises::PatternFigure;
using exercises::PatternFile;

namespace {

// Small property lists written out here, so each case shows its fault.
std::string figure(const std::string& name, const std::string& scale, const std::string& rotation,
                   const std::string& width, const std::string& height)
{
    // The values go in as given, so callers pass whole XML elements; that is how a case can supply
    // a wrong type, such as an array of text where a number belongs.
    return "<dict><key>name</key>" + name + "<key>scale</key>" + scale + "<key>rotation</key>" + rotation +
           "<key>width</key>" + width + "<key>height</key>" + height + "</dict>";
}
// A well-formed figure. The width value is read back as the column and the height value as the
// row.
std::string fig(const std::string& frame, int w, int h)
{
    return figure("<string>" + frame + "</string>", "<real>0.5</real>", "<real>90</real>",
                  "<integer>" + std::to_string(w) + "</integer>", "<integer>" + std::to_string(h) + "</integer>");
}
// A vector of pairs rather than a map, so entries are written in the caller's order, even out of
// number order. Nothing is escaped: keys must be plain text and values finished XML.
std::string dict(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out = "<dict>";
    for (const auto& [k, v] : entries) out += "<key>" + k + "</key>" + v;
    return out + "</dict>";
}
std::string plist(const std::string& root)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + root + "</plist>";
}
// A set of one pattern holding `figures`.
std::string onePattern(const std::vector<std::string>& figures)
{
    std::vector<std::pair<std::string, std::string>> f;
    // Figure keys count from 1 without padding, while pattern keys have two digits. An empty list
    // gives an empty pattern dictionary, which the "no figure" case uses.
    for (size_t i = 0; i < figures.size(); ++i) f.push_back({"figure" + std::to_string(i + 1), figures[i]});
    return plist("<array>" + dict({{"pattern01", dict(f)}}) + "</array>");
}

// The tests rely on the defaults being permissive: two figures pass with maxFigures at 0, and an
// empty function turns nothing away.
PatternFile::Rules rulesOf(int grid, int maxFigures = 0, std::function<bool(const std::string&)> known = {},
                           std::function<bool(const PatternFigure&)> fits = {})
{
    PatternFile::Rules r;
    r.gridSize = grid;
    r.maxFigures = maxFigures;
    r.knownFrame = std::move(known);
    r.fits = std::move(fits);
    return r;
}
// rfind with position 0 matches only at the start, so this is a prefix test: "patternFigure2.png"
// is known, "star.png" is not.
const PatternFile::Rules kRules = rulesOf(8, 0, [](const std::string& f) { return f.rfind("patternFigure", 0) == 0; });

// Collects log lines of every level while it lives and puts the earlier sink back when it goes.
// The sink holds a pointer to this object, so don't copy or move it.
struct LogCapture {
    LogCapture()
    {
        previous = engine::Log::setSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::Log::setSink(previous); }
    engine::Log::Sink previous;
    std::vector<std::string> lines;
};

TEST(PatternFileTest, ReadsSetsPatternsAndFiguresInOrder)
{
    const std::string a = dict({{"figure1", fig("patternFigure1.png", 0, 7)}, {"figure2", fig("patternFigure2.png", 3, 1)}});
    // An integer element must also do for the scale, and column 7 with row 0 touches both ends of
    // an 8-dot side.
    const std::string b = dict({{"figure1", figure("<string>patternFigure3.png</string>", "<integer>1</integer>",
                                                   "<real>-45.5</real>", "<integer>7</integer>",
                                                   "<integer>0</integer>")}});
    // A note key beside the numbered ones is passed over.
    const auto file = PatternFile::fromBytes(
        plist("<array>" + dict({{"pattern02", b}, {"pattern01", a}, {"comment", "<string>x</string>"}}) +
              "<dict/></array>"),
        kRules);
    // The sizes are asserted, not just expected, because the indexing below would run past the end
    // otherwise.
    ASSERT_EQ(file.setCount(), 2);
    ASSERT_EQ(file.set(0).size(), 2u);
    const auto& first = file.set(0)[0];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].name, "patternFigure1.png");
    EXPECT_FLOAT_EQ(first[0].scale, 0.5f);
    EXPECT_FLOAT_EQ(first[0].rotation, 90.f);
    EXPECT_EQ(first[0].column, 0);
    EXPECT_EQ(first[0].row, 7);
    EXPECT_EQ(first[1].column, 3);
    // pattern02 was written ahead of pattern01 yet comes second: the number decides the order, not
    // the place in the file.
    const auto& second = file.set(0)[1][0];
    EXPECT_EQ(second.name, "patternFigure3.png");
    EXPECT_FLOAT_EQ(second.scale, 1.f);
    EXPECT_FLOAT_EQ(second.rotation, -45.5f);
    EXPECT_EQ(second.column, 7);
    EXPECT_TRUE(file.set(1).empty());
    // Neither the extra key nor the empty second set counts as a fault.
    EXPECT_TRUE(file.faults().empty());
}

// Each fixture holds one pattern that must be left out, with one error line.
TEST(PatternFileTest, UnusablePatternsAreLeftOutAndLogged)
{
    const std::string good = fig("patternFigure1.png", 0, 0);
    struct Case {
        const char* what;
        std::vector<std::string> figures;
        PatternFile::Rules rules = kRules;
    };
    // Valid values for everything a case does not mean to break. Column and row 2 keep clear of
    // the good figure at 0,0, so only the intended rule can fail.
    const std::string s = "<string>patternFigure2.png</string>", r = "<real>1</real>", i = "<integer>2</integer>";
    // The huge height is 2^32 + 2, which would become a valid 2 if cut to 32 bits before the range
    // check. The two duplicate cases each share only the dot or only the frame with the good
    // figure.
    const std::vector<Case> cases = {
        {"name not a string", {good, figure("<integer>3</integer>", r, r, i, i)}},
        {"name missing", {good, "<dict><key>scale</key><real>1</real><key>rotation</key><real>0</real>"
                                "<key>width</key><integer>1</integer><key>height</key><integer>1</integer></dict>"}},
        {"scale a string", {good, figure(s, "<string>1</string>", r, i, i)}},
        {"scale zero", {good, figure(s, "<real>0</real>", r, i, i)}},
        {"scale negative", {good, figure(s, "<real>-1</real>", r, i, i)}},
        {"rotation missing", {good, "<dict><key>name</key>" + s + "<key>scale</key><real>1</real>"
                                    "<key>width</key><integer>1</integer><key>height</key><integer>1</integer></dict>"}},
        {"rotation a boolean", {good, figure(s, r, "<true/>", i, i)}},
        {"width a real", {good, figure(s, r, r, "<real>2</real>", i)}},
        {"width off the grid", {good, figure(s, r, r, "<integer>8</integer>", i)}},
        {"height off the grid", {good, figure(s, r, r, i, "<integer>-1</integer>")}},
        {"height huge", {good, figure(s, r, r, i, "<integer>4294967298</integer>")}},
        {"figure not a dictionary", {good, "<array/>"}},
        {"unknown frame", {good, fig("star.png", 1, 1)}},
        {"two on one dot", {good, fig("patternFigure2.png", 0, 0)}},
        {"two of one frame", {good, fig("patternFigure1.png", 4, 4)}},
        {"no figure", {}},
        {"over the figure bound", {good, fig("patternFigure2.png", 1, 1), fig("patternFigure3.png", 2, 2)},
         rulesOf(8, 2, kRules.knownFrame)},
        {"does not fit", {good, fig("patternFigure2.png", 1, 1)},
         rulesOf(8, 0, kRules.knownFrame, [](const PatternFigure& f) { return f.name != "patternFigure2.png"; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const auto file = PatternFile::fromBytes(onePattern(c.figures), c.rules, "x.plist");
        ASSERT_EQ(file.setCount(), 1);
        EXPECT_TRUE(file.set(0).empty());
        ASSERT_EQ(log.lines.size(), 1u);
        // Only the prefix is fixed, so the reason after it may be reworded. Sets are numbered from
        // 0 here.
        EXPECT_EQ(log.lines[0].rfind("Error: x.plist: set 0, pattern01 left out: ", 0), 0u) << log.lines[0];
    }
}

// A missing pattern number ends its set, but a pattern that is present and spoiled is skipped: set
// 1 loses pattern01 and still yields pattern02.
TEST(PatternFileTest, NumberingIsReadUpToTheFirstGap)
{
    const std::string p = dict({{"figure1", fig("patternFigure1.png", 0, 0)}});
    LogCapture log;
    const auto file = PatternFile::fromBytes(
        plist("<array>" + dict({{"pattern01", p}, {"pattern03", p}}) +
              dict({{"pattern01", dict({{"figure1", fig("patternFigure1.png", 0, 0)},
                                        {"figure3", fig("patternFigure2.png", 1, 1)}})},
                    {"pattern02", p}}) +
              "</array>"),
        kRules);
    ASSERT_EQ(file.setCount(), 2);
    EXPECT_EQ(file.set(0).size(), 1u) << "pattern03 follows a gap";
    ASSERT_EQ(file.set(1).size(), 1u) << "a hole among the figures spoils the pattern";
    EXPECT_EQ(log.lines.size(), 2u);
}

// Whatever the bytes, no crash, no sets, one error line.
TEST(PatternFileTest, FilesThatAreNoPatternFileGiveNoSets)
{
    // The cut at 60 keeps the 39 characters of the XML line and its newline plus the 21 of the
    // opening plist tag, so nothing of the array is left. The garbage needs its length of 12
    // given, or the string would end at the zero byte.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not a property list", "pattern01 figure1"},
        {"truncated", plist("<array><dict><key>pattern01</key>").substr(0, 60)},
        {"root a dictionary", plist(dict({{"pattern01", "<dict/>"}}))},
        {"binary garbage", std::string("bplist00\xff\xff\x00\x01", 12)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        LogCapture log;
        const auto file = PatternFile::fromBytes(bytes, kRules);
        EXPECT_EQ(file.setCount(), 0);
        EXPECT_TRUE(file.set(0).empty());
        EXPECT_EQ(log.lines.size(), 1u);
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines[0].rfind("Error: ", 0), 0u);
    }
}

// A misshapen entry still counts as a set, so later sets would keep their index. The single log
// line belongs to it; asking for set -1 or 5 logs nothing.
TEST(PatternFileTest, AMissingOrMisshapenSetIsEmpty)
{
    LogCapture log;
    const auto file = PatternFile::fromBytes(plist("<array><string>set</string></array>"), kRules);
    EXPECT_EQ(file.setCount(), 1);
    EXPECT_TRUE(file.set(0).empty());
    EXPECT_TRUE(file.set(-1).empty());
    EXPECT_TRUE(file.set(5).empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

// 31 is the last index on a side of 32 and off a side of 16.
TEST(PatternFileTest, ALargerGridTakesLargerIndices)
{
    const std::string bytes = onePattern({fig("patternFigure1.png", 31, 31)});
    EXPECT_TRUE(PatternFile::fromBytes(bytes, rulesOf(32)).set(0).size() == 1u);
    LogCapture log;
    EXPECT_TRUE(PatternFile::fromBytes(bytes, rulesOf(16)).set(0).empty());
}

// Sets of one file on grids of their own: each set is held to its own side.
TEST(PatternFileTest, EachSetMayHaveItsOwnGrid)
{
    const std::string p = dict({{"figure1", fig("patternFigure1.png", 15, 15)}});
    const std::string bytes = plist("<array>" + dict({{"pattern01", p}}) + dict({{"pattern01", p}}) + "</array>");
    LogCapture log;
    PatternFile::Rules rules = rulesOf(32);
    // Entry n applies to set n in place of the common side. Under 32 both sets would pass; with
    // these, 15 is off set 0 and the last index of set 1.
    rules.setGridSizes = {8, 16};
    const auto file = PatternFile::fromBytes(bytes, rules);
    EXPECT_TRUE(file.set(0).empty()) << "column 15 is off an 8-dot grid";
    EXPECT_EQ(file.set(1).size(), 1u);
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
