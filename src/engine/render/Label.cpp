/*
 * Lays out UTF-8 text into lines and draws it as one textured quad, with a second quad beneath it
 * for an outline. Work is split in two: relayout() measures and wraps at once, so sizes and lines
 * are current after a setter returns, and marks the pixels dirty; render() builds the textures
 * later, when draw() or getTexture() needs them. Both textures hold white glyphs in blocks of
 * equal size, so colour comes from the vertices and one rectangle fits both.
 */
#include "engine/render/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/render/FontCache.h"
#include "engine/render/FrameGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

TTF_Font* fontFor(const std::string& file, float size, int outline)
{
    // Null without a current director or when the cache has no such font. Sizes are rounded to
    // whole numbers, so 17.5 asks for 18.
    Director* d = Director::current();
    if (!d) return nullptr;
    return d->service<FontCache>().font(file, static_cast<int>(std::lround(size)), outline);
}

size_t utf8Length(const std::string& s)
{
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character such as
    // an accented e counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Byte length of the UTF-8 character starting at s[i].
size_t utf8CharBytes(const std::string& s, size_t i)
{
    // The first byte is taken whatever it is, so the result is at least 1 and a loop stepping by
    // it moves forward even on malformed text.
    size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    return j - i;
}

// Lays one white line into the block: coverage is the larger alpha, so lines
// whose glyph boxes overlap do not cut each other.
void mergeLine(SDL_Surface* block, SDL_Surface* line, int x, int y)
{
    // RGBA32 fixes the byte order in memory as R, G, B, A on any platform, which is why alpha can
    // be read at offset 3 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    for (int row = 0; row < rgba->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= block->h) continue;
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        auto* dst = static_cast<uint8_t*>(block->pixels) + ty * block->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= block->w) continue;
            uint8_t a = src[col * 4 + 3];
            uint8_t* d = dst + tx * 4;
            d[0] = d[1] = d[2] = 255;
            d[3] = std::max(d[3], a);
        }
    }
    SDL_FreeSurface(rgba);
}

Color4B multiply(const Color4B& c, const Node& node)
{
    const Color3B& t = node.getDisplayedColor();
    return {static_cast<uint8_t>(c.r * t.r / 255), static_cast<uint8_t>(c.g * t.g / 255),
            static_cast<uint8_t>(c.b * t.b / 255), static_cast<uint8_t>(c.a * node.getDisplayedOpacity() / 255)};
}

} // namespace

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions, TextHAlignment h, TextVAlignment v)
{
    auto label = make<Label>(fontFile, fontSize);
    label->box_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    label->text_ = text;
    // The constructor has already laid out an empty text. Setting the fields directly and laying
    // out once here avoids a pass per setter.
    label->relayout();
    return label;
}

Label::Label(const std::string& fontFile, float fontSize) : fontFile_(fontFile), fontSize_(fontSize)
{
    setAnchorPoint({0.5f, 0.5f});
    relayout();
}

size_t Label::getStringLength() const { return utf8Length(text_); }

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFont(const std::string& fontFile, float fontSize)
{
    if (fontFile == fontFile_ && fontSize == fontSize_) return;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    // Negative sizes become 0, which means no limit on that axis.
    Size b{std::max(0.0f, width), std::max(0.0f, height)};
    if (b == box_) return;
    box_ = b;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment h)
{
    if (h == hAlign_) return;
    hAlign_ = h;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment v)
{
    if (v == vAlign_) return;
    vAlign_ = v;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    setHorizontalAlignment(h);
    setVerticalAlignment(v);
}

void Label::enableOutline(const Color4B& color, int width)
{
    // Stored before the early return: a new colour needs no new layout or pixels, as it is applied
    // in draw().
    outlineColor_ = color;
    width = std::max(0, width);
    if (width == outline_) return;
    outline_ = width;
    relayout();
}

void Label::disableEffect() { enableOutline(outlineColor_, 0); }

int Label::textWidth(TTF_Font* font, const std::string& text) const
{
    int w = 0, h = 0;
    // A failed measurement counts as width 0.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

void Label::wrapParagraph(TTF_Font* font, const std::string& text, float width)
{
    // A paragraph that fits is kept exactly as written, repeated spaces included; a width of 0 or
    // less turns wrapping off.
    if (width <= 0 || textWidth(font, text) <= width) {
        lines_.push_back(text);
        return;
    }
    std::string line;
    size_t i = 0;
    // A missing space counts as one at the end of the text, so i becomes text.size() + 1 after the
    // last word and ends the loop.
    while (i <= text.size()) {
        size_t space = text.find(' ', i);
        if (space == std::string::npos) space = text.size();
        std::string word = text.substr(i, space - i);
        i = space + 1;
        if (word.empty()) continue;
        // Words are packed greedily. If "aa bb" fits but "aa bb cc" does not, "aa bb" is pushed
        // and "cc" starts the next line.
        std::string candidate = line.empty() ? word : line + " " + word;
        if (textWidth(font, candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.empty()) lines_.push_back(line);
        line.clear();
        if (textWidth(font, word) <= width) {
            line = word;
            continue;
        }
        // A word wider than the box breaks between characters (at least one per line).
        for (size_t j = 0; j < word.size();) {
            size_t n = utf8CharBytes(word, j);
            std::string next = line + word.substr(j, n);
            if (!line.empty() && textWidth(font, next) > width) {
                lines_.push_back(line);
                line = word.substr(j, n);
            } else {
                line = next;
            }
            j += n;
        }
    }
    // Also flushes the tail of a broken word, which stays in line until here so that a following
    // word can join it.
    if (!line.empty()) lines_.push_back(line);
}

void Label::relayout()
{
    dirty_ = true;
    lines_.clear();
    lineWidths_.clear();
    block_ = {};
    // Lines are measured with the plain font even when there is an outline; its width is added
    // separately below.
    TTF_Font* font = text_.empty() ? nullptr : fontFor(fontFile_, fontSize_, 0);
    if (font) {
        lineSkip_ = TTF_FontLineSkip(font);
        // The outline takes room on both sides: a box 100 wide with an outline of 2 wraps at 96.
        const float wrapWidth = box_.width > 0 ? box_.width - 2.0f * outline_ : 0;
        size_t start = 0;
        while (true) {
            size_t nl = text_.find('\n', start);
            std::string paragraph = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            size_t before = lines_.size();
            wrapParagraph(font, paragraph, wrapWidth);
            // A paragraph made only of spaces and too wide for the box yields no line; the empty
            // one keeps its height in the block.
            if (lines_.size() == before) lines_.push_back("");
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        int widest = 0;
        for (auto& l : lines_) {
            lineWidths_.push_back(textWidth(font, l));
            widest = std::max(widest, lineWidths_.back());
        }
        // Two lines with a line skip of 20 and an outline of 2 make a block 44 high.
        block_ = {static_cast<float>(widest + 2 * outline_),
                  static_cast<float>(static_cast<int>(lines_.size()) * lineSkip_ + 2 * outline_)};
    }
    setContentSize({box_.width > 0 ? box_.width : block_.width, box_.height > 0 ? box_.height : block_.height});
}

void Label::render()
{
    // Cleared before the early returns, so a label that cannot be rendered is not tried again on
    // each draw, only after the next relayout().
    dirty_ = false;
    fill_.reset();
    outlineTexture_.reset();
    if (lines_.empty() || block_.width <= 0 || block_.height <= 0) return;
    TTF_Font* font = fontFor(fontFile_, fontSize_, 0);
    TTF_Font* outlined = outline_ > 0 ? fontFor(fontFile_, fontSize_, outline_) : nullptr;
    if (!font) return;
    const int w = static_cast<int>(block_.width), h = static_cast<int>(block_.height);
    auto makeBlock = [&](TTF_Font* f, int shift) -> Ref<Texture2D> {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!block) return nullptr;
        SDL_FillRect(block, nullptr, 0);
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].empty()) continue;
            SDL_Surface* line = TTF_RenderUTF8_Blended(f, lines_[i].c_str(), SDL_Color{255, 255, 255, 255});
            if (!line) continue;
            // Room left beside this line within the block: a block 104 wide, outline 2 and a line
            // of 60 leave 40, so a centred line starts at 20. Here lines are aligned to the widest
            // one; getTextRect() places the whole block in the box.
            const int free = w - 2 * outline_ - lineWidths_[i];
            int x = hAlign_ == TextHAlignment::Left ? 0 : hAlign_ == TextHAlignment::Center ? free / 2 : free;
            mergeLine(block, line, x + shift, static_cast<int>(i) * lineSkip_ + shift);
            SDL_FreeSurface(line);
        }
        return Texture2D::createWithSurface(block);
    };
    // The plain glyphs are shifted by the outline width so that they sit in the middle of the
    // outlined ones.
    fill_ = makeBlock(font, outline_);
    // The outlined glyphs are 2 * outline wider and start `outline` earlier.
    if (outlined) outlineTexture_ = makeBlock(outlined, 0);
}

Texture2D* Label::getTexture()
{
    if (dirty_) render();
    return fill_.get();
}

Rect Label::getTextRect() const
{
    const Size& c = getContentSize();
    float x = 0, y = 0;
    if (box_.width > 0) {
        // Negative when the text is wider than the box: centred text then passes both edges
        // equally, and right-aligned text passes the left one.
        float free = c.width - block_.width;
        x = hAlign_ == TextHAlignment::Left ? 0 : hAlign_ == TextHAlignment::Center ? free / 2 : free;
    }
    if (box_.height > 0) {
        float free = c.height - block_.height;
        // The y axis points up, so top alignment takes all the free space below. Text 80 high in a
        // box of 50 gives y = -30 and still ends at the top edge, 50.
        y = vAlign_ == TextVAlignment::Top ? free : vAlign_ == TextVAlignment::Center ? free / 2 : 0;
    }
    return {x, y, block_.width, block_.height};
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (dirty_) render();
    if (!fill_) return;
    const Rect text = getTextRect();
    const float x = text.getMinX(), y = text.getMinY(), x1 = text.getMaxX(), y1 = text.getMaxY();
    auto quad = [&](Texture2D* t, Color4B color) {
        // Image rows run downwards while y runs up, so the lower corners take v = 1.
        TexturedVertex v[4] = {{{x, y}, color, {0, 1}},
                               {{x1, y}, color, {1, 1}},
                               {{x1, y1}, color, {1, 0}},
                               {{x, y1}, color, {0, 0}}};
        static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
        renderer.drawTriangles(t, BlendMode::Alpha, v, 4, idx, 6, nodeToWorld);
    };
    // The outline goes first so that the fill covers its inner part.
    if (outlineTexture_) quad(outlineTexture_.get(), multiply(outlineColor_, *this));
    quad(fill_.get(), multiply(textColor_, *this));
}

} // namespace engine
