#pragma once

#include <string>
#include <string_view>

namespace host {

// Converts between the UTF-8 of the native side and the UTF-16 of Java strings.
// The JNI "UTF" string calls speak modified UTF-8, which mangles characters
// outside the Basic Multilingual Plane and embedded NULs, so texts cross the
// bridge as UTF-16 instead. Neither direction fails: every ill-formed piece
// becomes U+FFFD.
class Utf16Codec {
public:
    // Each maximal ill-formed subpart (a lone continuation byte, a truncated,
    // overlong or out-of-range sequence, an encoded surrogate) gives one U+FFFD.
    static std::u16string fromUtf8(std::string_view utf8);

    // A surrogate without its partner gives U+FFFD.
    static std::string toUtf8(std::u16string_view utf16);
};

} // namespace host
