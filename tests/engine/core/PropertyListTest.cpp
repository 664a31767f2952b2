// The property-list reader: every type by key, missing and mistyped values,
// and the files it must refuse before libplist sees them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/PropertyList.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Kind = PropertyListValue::Kind;

// A binary property list written object by object (object 0 is the root),
// with 4-byte offsets and object numbers.
class BinaryPlist {
public:
    // The number returned is the object's position, which containers use to name it. The object
    // added first becomes the root, because bytes() always writes 0 as the root number.
    uint32_t add(std::string object)
    {
        objects_.push_back(std::move(object));
        return static_cast<uint32_t>(objects_.size() - 1);
    }
    // Adds the objects and returns their numbers, for a container of them.
    std::vector<uint32_t> addAll(std::vector<std::string> objects)
    {
        std::vector<uint32_t> refs;
        for (auto& o : objects) refs.push_back(add(std::move(o)));
        return refs;
    }
    // Sets an object added before, e.g. a container whose children came later.
    void set(uint32_t index, std::string object) { objects_[index] = std::move(object); }

    // A marker byte carries the type in its high four bits and the count in the low four; the
    // characters follow it.
    static std::string string(const std::string& s) { return marker(0x5, s.size()) + s; }
    // The low four bits of the marker give the size as a power of two: 3 means 2^3 = 8 bytes. The
    // cast turns -7 into its two's complement form, which is how the format stores negative
    // numbers.
    static std::string integer(int64_t v) { return "\x13" + bigEndian(static_cast<uint64_t>(v), 8); }
    static std::string real(double d)
    {
        uint64_t bits = 0;
        // Copies the bit pattern of the double; a cast to an integer would turn 0.5 into 0.
        std::memcpy(&bits, &d, sizeof bits);
        return "\x23" + bigEndian(bits, 8);
    }
    static std::string boolean(bool b) { return std::string(1, b ? '\x09' : '\x08'); }
    // The tests look only at the kind of this value, so any moment will do.
    static std::string date() { return "\x33" + bigEndian(0, 8); }
    static std::string array(const std::vector<uint32_t>& items) { return marker(0xA, items.size()) + refs(items); }
    // The references to all keys come first, then those to all values, and the marker counts
    // pairs. Both lists must have the same length, as key i belongs to value i.
    static std::string dictionary(const std::vector<uint32_t>& keys, const std::vector<uint32_t>& values)
    {
        return marker(0xD, keys.size()) + refs(keys) + refs(values);
    }

    // Lays out the file as an 8-byte header, the objects, the offset table and a 32-byte trailer.
    // The trailer is 6 zero bytes, the two widths of 4, then the object count, the root number and
    // the table position at 8 bytes each: 6 + 2 + 24 = 32.
    std::string bytes() const
    {
        std::string out = "bplist00", table;
        for (auto& o : objects_) {
            // The offset must be noted before the object is appended; the first is 8, the length
            // of the header.
            table += bigEndian(out.size(), 4);
            out += o;
        }
        const uint64_t tableAt = out.size();
        return out + table + std::string(6, '\0') + "\x04\x04" + bigEndian(objects_.size(), 8) + bigEndian(0, 8) +
               bigEndian(tableAt, 8);
    }

    // Highest byte first, as the format demands: the value 258 at width 4 gives 00 00 01 02.
    // Widths up to 8 fit the 64-bit value.
    static std::string bigEndian(uint64_t v, int width)
    {
        std::string s;
        for (int i = width - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    }

private:
    // Counts below 15 fit in the marker itself, so a string of 3 gives 0x53. Otherwise the low
    // bits are all set and an integer object with the count follows: an array of 20 starts AF 12
    // 00 00 00 14, where 0x12 announces 2^2 = 4 bytes.
    static std::string marker(int type, size_t count)
    {
        if (count < 15) return std::string(1, static_cast<char>(type << 4 | static_cast<int>(count)));
        return std::string(1, static_cast<char>(type << 4 | 0xF)) + "\x12" + bigEndian(count, 4);
    }
    // The width of 4 has to agree with the second width byte written in the trailer.
    static std::string refs(const std::vector<uint32_t>& items)
    {
        std::string s;
        for (uint32_t i : items) s += bigEndian(i, 4);
        return s;
    }

    std::vector<std::string> objects_;
};

// Ends with the plist element open, so text built on it has to supply the closing tag.
const std::string kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">";

// The order of the keys matters as well as their values: the reading test asks for the first and
// last key by position. A change here has to be made in binaryTypes() and in the rows of that test
// too.
std::string xmlTypes()
{
    return kXmlHead + R"(<dict>
  <key>name</key><string>star.png</string>
  <key>count</key><integer>-7</integer>
  <key>scale</key><real>0.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>3</integer><string>b</string></array>
  <key>figure</key><dict><key>width</key><integer>2</integer></dict>
  <key>when</key><date>2020-01-01T00:00:00Z</date>
  <key>blob</key><data>AAEC</data>
</dict></plist>)";
}

// The same values as xmlTypes(), binary.
std::string binaryTypes()
{
    BinaryPlist b;
    // Reserves number 0 for the root dictionary, which can only be written at the end, once the
    // numbers of its keys and values are known.
    const uint32_t root = b.add({});
    const uint32_t list = b.add({});
    const auto listItems = b.addAll({BinaryPlist::integer(3), BinaryPlist::string("b")});
    b.set(list, BinaryPlist::array(listItems));
    const uint32_t figure = b.add({});
    const auto figureKey = b.addAll({BinaryPlist::string("width")});
    const auto figureValue = b.addAll({BinaryPlist::integer(2)});
    b.set(figure, BinaryPlist::dictionary(figureKey, figureValue));
    const auto keys = b.addAll({BinaryPlist::string("name"), BinaryPlist::string("count"),
                                BinaryPlist::string("scale"), BinaryPlist::string("on"), BinaryPlist::string("off"),
                                BinaryPlist::string("list"), BinaryPlist::string("figure"),
                                BinaryPlist::string("when"), BinaryPlist::string("blob")});
    auto values = b.addAll({BinaryPlist::string("star.png"), BinaryPlist::integer(-7), BinaryPlist::real(0.5),
                            BinaryPlist::boolean(true), BinaryPlist::boolean(false)});
    // The containers already have numbers, so those are appended instead of new objects. The order
    // of the values must follow the order of the keys above.
    values.push_back(list);
    values.push_back(figure);
    values.push_back(b.add(BinaryPlist::date()));
    // Type 4 is raw data, here 3 bytes long. The explicit length of 4 is needed because the second
    // byte is a NUL, which would otherwise end the string.
    values.push_back(b.add(std::string("\x43\x00\x01\x02", 4)));
    b.set(root, BinaryPlist::dictionary(keys, values));
    return b.bytes();
}

// Builds exactly depth levels of one tag. A dictionary inside another needs a key before it, so
// depth 2 gives <dict><key>k</key><dict></dict></dict>; the outermost has none.
std::string nestedXml(int depth, const std::string& tag = "array")
{
    std::string s = kXmlHead;
    for (int i = 0; i < depth; ++i) s += tag == "dict" && i > 0 ? "<key>k</key><dict>" : "<" + tag + ">";
    for (int i = 0; i < depth; ++i) s += "</" + tag + ">";
    return s + "</plist>";
}

// Object i is an array holding object i + 1; the last one is empty.
std::string nestedBinary(uint32_t depth)
{
    BinaryPlist b;
    // Object i + 1 may be named before it is added, because offsets are worked out only in
    // bytes(). Depth 3 gives object 0 holding 1, 1 holding 2, and 2 empty.
    for (uint32_t i = 0; i + 1 < depth; ++i) b.add(BinaryPlist::array({i + 1}));
    b.add(BinaryPlist::array({}));
    return b.bytes();
}

// Levels of arrays that each name the next level `width` times: few bytes,
// but libplist would copy the shared levels into width^levels values.
std::string sharedBinary(uint32_t levels, uint32_t width)
{
    BinaryPlist b;
    // The last level is an integer, so 4 levels mean 3 of arrays. With a width of 20 that is 4
    // objects in the file but 1 + 20 + 400 + 8000 = 8421 values once copied.
    for (uint32_t i = 0; i + 1 < levels; ++i) b.add(BinaryPlist::array(std::vector<uint32_t>(width, i + 1)));
    b.add(BinaryPlist::integer(1));
    return b.bytes();
}

// Follows only the first child at each level, so a test file must put its deepest branch first.
// The walk ends at an empty container too, because at(0) then gives a missing value, which is
// neither array nor dictionary.
int depthOf(const PropertyListValue& v)
{
    int depth = 0;
    for (const PropertyListValue* p = &v; p->isArray() || p->isDictionary(); p = &p->at(0)) ++depth;
    return depth;
}

TEST(PropertyListTest, ReadsEveryTypeByKeyAndTellsMissingFromMistyped)
{
    // An empty optional is an expectation as well: that accessor must return nothing for this
    // kind, not a zero or an empty text.
    struct Row {
        const char* key;
        Kind kind;
        std::optional<std::string> text;
        std::optional<int64_t> integer;
        std::optional<double> real; // an integer reads as a real too
        std::optional<bool> flag;
    };
    const Row rows[] = {
        {"name", Kind::String, "star.png", {}, {}, {}},
        {"count", Kind::Integer, {}, -7, -7.0, {}},
        {"scale", Kind::Real, {}, {}, 0.5, {}},
        {"on", Kind::Boolean, {}, {}, {}, true},
        {"off", Kind::Boolean, {}, {}, {}, false},
        {"list", Kind::Array, {}, {}, {}, {}},
        {"figure", Kind::Dictionary, {}, {}, {}, {}},
        {"when", Kind::Other, {}, {}, {}, {}},
        {"blob", Kind::Other, {}, {}, {}, {}},
        {"absent", Kind::Missing, {}, {}, {}, {}},
        {"Name", Kind::Missing, {}, {}, {}, {}}, // keys are case-sensitive
    };
    // One table of expectations serves both formats, so a value that reads differently in one of
    // them fails under that format's name.
    for (const auto& [format, bytes] : {std::pair{"xml", xmlTypes()}, std::pair{"binary", binaryTypes()}}) {
        SCOPED_TRACE(format);
        std::string error;
        auto plist = PropertyList::fromBytes(bytes, error);
        // Stops the test here on failure, since the lines below use the result.
        ASSERT_TRUE(plist) << error;
        const PropertyListValue& root = plist->root();
        ASSERT_TRUE(root.isDictionary());
        // The table has 11 rows, but the last two are lookups that must fail, which leaves 9 real
        // keys.
        EXPECT_EQ(root.size(), 9u);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.key);
            const PropertyListValue& v = root.get(row.key);
            EXPECT_EQ(v.kind(), row.kind) << v.kindName();
            EXPECT_EQ(v.asString(), row.text);
            EXPECT_EQ(v.asInt(), row.integer);
            EXPECT_EQ(v.asReal(), row.real);
            EXPECT_EQ(v.asBool(), row.flag);
        }
        // Keys in file order, and lookups through containers.
        EXPECT_EQ(root.keyAt(0), "name");
        EXPECT_EQ(root.keyAt(8), "blob");
        // A dictionary can be read by position too: at(1) is the value that belongs to keyAt(1),
        // here count.
        EXPECT_EQ(root.at(1).asInt(), -7);
        const PropertyListValue& list = root.get("list");
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(list.at(0).asInt(), 3);
        EXPECT_EQ(list.at(1).asString(), "b");
        EXPECT_EQ(root.get("figure").get("width").asInt(), 2);
    }
}

TEST(PropertyListTest, LookupsThatFindNothingGiveAMissingValue)
{
    std::string error;
    auto plist = PropertyList::fromBytes(xmlTypes(), error);
    ASSERT_TRUE(plist) << error;
    const PropertyListValue& root = plist->root();
    // Taking addresses works because get and at return references, to a missing value when nothing
    // is found. That is what lets a chain of lookups run on past a gap with no check at each step.
    const PropertyListValue* lookups[] = {
        &root.get("list").at(2),                // past the end
        &root.get("list").get("name"),          // a key in an array
        &root.at(99),                           // past the end of a dictionary
        &root.get("name").at(0),                // an index in a string
        &root.get("absent").get("deeper").at(0) // on past a missing value
    };
    for (const PropertyListValue* v : lookups) {
        EXPECT_TRUE(v->isMissing());
        EXPECT_STREQ(v->kindName(), "missing");
        EXPECT_EQ(v->size(), 0u);
    }
    EXPECT_EQ(root.get("list").keyAt(0), "") << "an array has no keys";
    EXPECT_STREQ(root.get("name").kindName(), "a string");
}

TEST(PropertyListTest, RefusesWhatItCannotReadSafely)
{
    // 33 deep, or 32 if the close in the comment counted.
    std::string comment = kXmlHead + "<array><!-- </array> -->";
    for (int i = 0; i < 32; ++i) comment += "<array>";
    for (int i = 0; i < 33; ++i) comment += "</array>";
    comment += "</plist>";
    std::string selfClosing = kXmlHead;
    // These 32 arrays are within the bound; the empty one placed inside them is the 33rd level. It
    // shows that a tag which opens and closes in one still counts as a level.
    for (int i = 0; i < 32; ++i) selfClosing += "<array>";
    selfClosing += "<array/>";
    for (int i = 0; i < 32; ++i) selfClosing += "</array>";
    // Object 0 holds object 1 and object 1 holds object 0, so a reader that simply followed the
    // references would never finish.
    BinaryPlist cycle;
    cycle.add(BinaryPlist::array({1}));
    cycle.add(BinaryPlist::array({0}));
    // libplist keeps a text only up to a NUL in it.
    const std::string nul("a\0b", 3);
    BinaryPlist binaryNul, wideNul;
    binaryNul.add(BinaryPlist::string(nul));
    // A UTF-16 string of 2 units, the letter a and a NUL, each 2 bytes wide. With the marker that
    // makes 5 bytes, and the length is given because of the zeros among them.
    wideNul.add(std::string("\x62\x00\x61\x00\x00", 5));

    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Reasons are compared as whole texts, so rewording a message means changing it here. The
    // cases at 33 levels sit just past the bound, while 200,000 would cost a recursive reader that
    // many stack frames. The shared case has only 32 objects, but 40^4 = 2,560,000 values at its
    // fifth level already pass the limit of 1048576.
    const Case cases[] = {
        {"empty", "", "not a property list (empty)"},
        {"not a property list", "this is { not xml", "not a property list"},
        {"json", "{\"frames\": {}}", "not a property list"},
        {"truncated", xmlTypes().substr(0, 150), "not a property list"},
        {"truncated binary", binaryTypes().substr(0, 60), "not a property list"},
        {"200,000 nested arrays", nestedXml(200000), "nested deeper than 32 levels"},
        {"one array past the bound", nestedXml(33), "nested deeper than 32 levels"},
        {"one dictionary past the bound", nestedXml(33, "dict"), "nested deeper than 32 levels"},
        {"an empty array past the bound", selfClosing, "nested deeper than 32 levels"},
        {"200,000 nested binary arrays", nestedBinary(200000), "nested deeper than 32 levels"},
        {"one binary array past the bound", nestedBinary(33), "nested deeper than 32 levels"},
        {"shared binary children", sharedBinary(32, 40), "more than 1048576 values"},
        {"binary cycle", cycle.bytes(), "not a property list"},
        {"a string holding a NUL",
         kXmlHead + "<dict><key>frames</key><array><string>ok</string><string>" + nul +
             "</string></array></dict></plist>",
         "a text holds a NUL at frames/[1]"},
        {"a key holding a NUL", kXmlHead + "<dict><key>" + nul + "</key><true/></dict></plist>",
         "a NUL outside a string"},
        {"a binary string holding a NUL", binaryNul.bytes(), "a text holds a NUL"},
        {"a binary UTF-16 string holding a NUL", wideNul.bytes(), "a text holds a NUL"},
        // What could hide a tag from the scan that libplist would see.
        {"a close inside a comment", comment, "nested deeper than 32 levels"},
        {"an attribute on an array", kXmlHead + "<array a=\"/>\"><array/></array></plist>", "not a property list"},
        {"a quote left open", kXmlHead + "<array><string a=\"></array>\">x</string></array></plist>",
         "not a property list"},
        {"a declaration inside", kXmlHead + "<array><?x > </array> ?><array/></array></plist>",
         "not a property list"},
        {"a document type with declarations", "<!DOCTYPE x [ <!ENTITY a \"> </array>\"> ]><array/>",
         "not a property list"},
        {"a close that does not match", kXmlHead + "<array></dict></plist>", "not a property list"},
        {"larger than 16 MiB", std::string(PropertyList::kMaxBytes + 1, ' '), "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Each input must be refused for its stated reason: the exact message shows that the
        // intended check caught it and not a later one.
        EXPECT_FALSE(PropertyList::fromBytes(c.bytes, error));
        EXPECT_EQ(error, c.reason);
    }
}

TEST(PropertyListTest, ReadsFilesRightAtTheBound)
{
    // Only two levels are real here. The array in the comment must not count as an opening, and
    // the tags in the character data must neither close nor open anything but arrive as plain
    // text.
    const std::string commented =
        kXmlHead + "<array><array/><!-- <array> --><string><![CDATA[</array><dict>]]></string></array></plist>";
    struct Case {
        const char* what;
        std::string bytes;
        int depth;
    };
    // The partners of the refused cases: 32 levels pass where 33 fail. The shared file measures 3
    // because its lowest level is an integer, not a container.
    const Case cases[] = {
        {"32 nested arrays", nestedXml(32), 32},
        {"32 nested dictionaries", nestedXml(32, "dict"), 32},
        {"32 nested binary arrays", nestedBinary(32), 32},
        {"binary children shared within the limit", sharedBinary(4, 20), 3},
        {"tags inside a comment and character data", commented, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto plist = PropertyList::fromBytes(c.bytes, error);
        ASSERT_TRUE(plist) << error;
        EXPECT_EQ(depthOf(plist->root()), c.depth);
    }
    std::string error;
    auto shared = PropertyList::fromBytes(sharedBinary(4, 20), error);
    ASSERT_TRUE(shared);
    // Index 19 is the last of 20 at each level, so this follows the final reference all the way
    // down to the integer.
    EXPECT_EQ(shared->root().at(19).at(19).at(19).asInt(), 1) << "each naming of a shared child is a copy";
    auto text = PropertyList::fromBytes(commented, error);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->root().at(1).asString(), "</array><dict>");
}

// Sets up a temporary asset folder for PropertyList::load, which takes a name but no folder. The
// search path is set on the fixture's own director, so that director has to stay alive while a
// test loads. A valid property list also lies beside the search folder, so refusing it can't be
// put down to its content.
class PropertyListAssetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("velkora-plist-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "High" / "data");
        std::ofstream(folder_ / "secret.plist") << xmlTypes();
        director_.getAssetFiles().setSearchPath((folder_ / "High").string());
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    Director director_;
};

TEST_F(PropertyListAssetTest, ReadsThroughTheDirectorsAssetFolder)
{
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before load opens the file.
    std::ofstream(folder_ / "High" / "data" / "patterns.plist")
        << kXmlHead + "<array><dict><key>pattern01</key><dict><key>figure1</key><dict>"
                      "<key>name</key><string>star.png</string><key>scale</key><real>0.8</real>"
                      "</dict></dict></dict></array></plist>";
    std::string error;
    auto plist = PropertyList::load("data/patterns.plist", error);
    ASSERT_TRUE(plist) << error;
    const PropertyListValue& figure = plist->root().at(0).get("pattern01").get("figure1");
    EXPECT_EQ(figure.get("name").asString(), "star.png");
    EXPECT_EQ(figure.get("scale").asReal(), 0.8);

    // A sparse file: its size is refused before anything is read.
    const fs::path big = folder_ / "High" / "big.plist";
    // Writing one byte creates the file, which resize_file needs to exist; the resize then takes
    // it one byte past the limit without writing 16 MiB.
    std::ofstream(big).put(' ');
    fs::resize_file(big, PropertyList::kMaxBytes + 1);
    struct Case {
        const char* name;
        const char* reason;
    };
    // A name that leaves the folder and a name that is a folder give the same reason as an absent
    // file, so a caller can't tell them apart by the message.
    for (const Case& c : {Case{"data/absent.plist", "file not found"}, Case{"../secret.plist", "file not found"},
                          Case{"data", "file not found"}, Case{"big.plist", "larger than 16 MiB"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PropertyList::load(c.name, error));
        // The same string is used for all the cases, so each failed load has to replace the
        // earlier message and not add to it.
        EXPECT_EQ(error, c.reason);
    }
}

} // namespace
