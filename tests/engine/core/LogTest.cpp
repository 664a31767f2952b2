#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::Log;

namespace {

// What reaches a terminal: control bytes and broken UTF-8 come out as
// visible escapes, sound text (accents, any script) as it is.
TEST(LogTest, PrintableEscapesWhatCouldDriveATerminal)
{
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"plain text, 1.5 s", "plain text, 1.5 s"},
        {"¿Continuar? ñ ü 日本 😀", "¿Continuar? ñ ü 日本 😀"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"line\nforged line\r\tx", "line\\nforged line\\r\\tx"},
        {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
        {"\xc2\x9b" "31m", "\\u009b31m"},     // the 8-bit CSI, as UTF-8
        {"\x9b" "31m", "\\x9b31m"},            // and as a lone byte
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc0\xaf", "\\xc0\\xaf"},            // an overlong '/'
        {"\xe2\x82", "\\xe2\\x82"},            // cut short
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},   // a surrogate
        {"\xf8\x88\x80\x80\x80", "\\xf8\\x88\\x80\\x80\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(Log::printable(c.text), c.shown) << c.shown;
}

} // namespace
