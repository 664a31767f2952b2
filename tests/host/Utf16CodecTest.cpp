/*
 * Checks the conversion between UTF-8 and UTF-16 against tables of matching texts. Well-formed
 * rows are tested in both directions, one test per row. Ill-formed rows run in one direction,
 * because U+FFFD replaces the bad input and the original cannot be recovered from it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "host/Utf16Codec.h"

namespace host {
namespace {

using namespace std::string_literals;

struct Conversion {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Well-formed texts: each direction gives the other column exactly.
const Conversion kWellFormed[] = {
    {"empty", "", u""},
    {"ascii", "Velkora 1.0", u"Velkora 1.0"},
    {"two-byte letters", "a\xC3\xB1o \xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA \xC3\xBC", u"año áéíóú ü"},
    {"three-byte characters", "\xE2\x82\xAC \xE3\x81\x82", u"\u20AC \u3042"},
    {"emoji outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"flag of two regional indicators", "\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8", u"\U0001F1EA\U0001F1F8"},
    {"embedded NUL", "a\0b"s, u"a\0b"s},
    {"boundaries", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
    {"last before surrogates, first after", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
};

// Parameterized by table row, so a failing text is reported under its own test name.
class Utf16CodecWellFormed : public ::testing::TestWithParam<Conversion> {};

TEST_P(Utf16CodecWellFormed, ConvertsBothWays)
{
    const Conversion& c = GetParam();
    EXPECT_EQ(Utf16Codec::fromUtf8(c.utf8), c.utf16);
    EXPECT_EQ(Utf16Codec::toUtf8(c.utf16), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16CodecWellFormed, ::testing::ValuesIn(kWellFormed),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "two-byte letters" becomes "two_byte_letters". Row names
                             // must stay distinct after this change.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Ill-formed UTF-8: one U+FFFD per maximal ill-formed subpart, and the bytes
// after it decode as usual.
const Conversion kIllFormedUtf8[] = {
    {"lone continuation", "a\x80z", u"a\uFFFDz"},
    {"bytes that never occur", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"modified UTF-8 NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"emoji as two encoded surrogates", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"truncated at the end", "ok\xF0\x9F\x98", u"ok\uFFFD"},
    {"truncated before ascii", "\xE2\x82z", u"\uFFFDz"},
    {"truncated before a new lead", "\xC3\xC3\xB1", u"\uFFFD\u00F1"},
    // The substitution example of the Unicode standard.
    {"mixed", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
};

TEST(Utf16Codec, IllFormedUtf8BecomesReplacementCharacters)
{
    // The count depends on how far a sequence is valid. F0 9F 98 is a proper start of a character
    // and gives one U+FFFD, while E0 80 AF gives three, because E0 must be followed by A0 to BF
    // and neither later byte can stand alone.
    for (const Conversion& c : kIllFormedUtf8) EXPECT_EQ(Utf16Codec::fromUtf8(c.utf8), c.utf16) << c.name;
}

// Java strings may hold unpaired surrogates; they come out as U+FFFD.
const Conversion kUnpairedSurrogates[] = {
    {"lone high", "a\xEF\xBF\xBDz", u"a\xD800z"},
    {"lone low", "\xEF\xBF\xBD", u"\xDC00"},
    {"high at the end", "x\xEF\xBF\xBD", u"x\xDBFF"},
    {"two highs then a low", "\xEF\xBF\xBD\xF0\x90\x80\x80", u"\xD800\xD800\xDC00"},
    {"low before high", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDC00\xD800"},
};

TEST(Utf16Codec, UnpairedSurrogatesBecomeReplacementCharacters)
{
    // A high surrogate pairs only with the unit right after it. In D800 D800 DC00 the first is
    // alone and becomes EF BF BD, and the other two form U+10000, written F0 90 80 80.
    for (const Conversion& c : kUnpairedSurrogates) EXPECT_EQ(Utf16Codec::toUtf8(c.utf16), c.utf8) << c.name;
}

} // namespace
} // namespace host
