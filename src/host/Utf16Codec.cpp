/*
 * Decodes each text into code points and encodes them again in the other form, one pass from left
 * to right. Going to UTF-16, leadOf picks the table row for a lead byte, and the row tells how
 * many bytes to expect and what the second may be. Going to UTF-8, surrogate pairs are joined
 * first. Both directions put kReplacement where the input is ill-formed and carry on after it, so
 * the rest of the text survives.
 */
#include "host/Utf16Codec.h"

#include <cstdint>

namespace host {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The well-formed UTF-8 sequences: by lead byte, the length of the sequence
// and the range the second byte must fall in (the later bytes are always
// 80..BF). The narrowed second-byte ranges exclude overlong forms, encoded
// surrogates and code points above U+10FFFF.
struct Utf8Lead {
    uint8_t first, last;
    int length;
    uint8_t secondLow, secondHigh;
};

constexpr Utf8Lead kLeads[] = {
    // lead          length  second byte
    {0x00, 0x7F, 1, 0x00, 0x00},
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// Indexed by sequence length, 1 to 4: the mask that keeps the payload bits of the lead byte. For
// E2, of length 3, 0xE2 & 0x0F gives 2. No row has length 0, so entry 0 only fills the place.
constexpr uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};

const Utf8Lead* leadOf(uint8_t byte)
{
    for (const Utf8Lead& lead : kLeads)
        if (byte >= lead.first && byte <= lead.last) return &lead;
    // Continuation bytes 80 to BF, and C0, C1 and F5 to FF, match no row.
    return nullptr;
}

void appendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // The 20 bits left after the subtraction are split into two halves of ten. U+1F600 leaves
    // 0xF600, which gives D83D and DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

std::u16string Utf16Codec::fromUtf8(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: each unit written uses up at least one byte, and a four-byte sequence
    // gives just two units.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = static_cast<uint8_t>(utf8[i]);
        const Utf8Lead* lead = leadOf(byte);
        if (!lead) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = byte & kLeadBits[lead->length];
        int taken = 1;
        for (; taken < lead->length && i + taken < utf8.size(); ++taken) {
            const auto next = static_cast<uint8_t>(utf8[i + taken]);
            // Only the second byte can have a narrowed range. In E0 80 80 the first 80 is below
            // A0, so the loop breaks with taken at 1, and each 80 is then judged on its own.
            const uint8_t low = taken == 1 ? lead->secondLow : 0x80;
            const uint8_t high = taken == 1 ? lead->secondHigh : 0xBF;
            if (next < low || next > high) break;
            cp = (cp << 6) | (next & 0x3F);
        }
        // A sequence cut short stands for one replacement; the byte that cut it
        // starts over.
        appendUtf16(out, taken == lead->length ? cp : kReplacement);
        // taken is at least 1, so the loop always advances. For E2 82 41 it is 2, and 41 is read
        // next as "A".
        i += taken;
    }
    return out;
}

std::string Utf16Codec::toUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            // Undoes the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace host
