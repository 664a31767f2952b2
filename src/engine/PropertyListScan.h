#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Looks at the raw bytes of a property list before libplist parses them.
// libplist recurses over nesting while it parses, copies and frees, so a deep
// enough file overflows the stack inside it, and a binary file whose objects
// share children unfolds into copies without limit. An XML text is tokenised
// just enough to follow <array> and <dict> (anything that could make our view
// of the tags differ from libplist's is refused); a binary file's object
// table is walked without recursion.
class PropertyListScan {
public:
    static constexpr std::string_view kBinaryMagic = "bplist00";

    static bool isBinary(std::string_view bytes) { return bytes.substr(0, kBinaryMagic.size()) == kBinaryMagic; }

    // Empty when the bytes may go to libplist, otherwise why not.
    static std::string refusal(std::string_view bytes, int maxDepth, uint32_t maxBinaryValues);

private:
    static std::string scanXml(std::string_view text, int maxDepth);
    static std::string scanBinary(std::string_view bytes, int maxDepth, uint32_t maxValues);
};

} // namespace engine
