#pragma once

#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/render/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// UTF-8 text in an OpenType/TrueType font. Without a box the content size is
// the laid-out text; with a box (setDimensions) it is the box, the text wraps
// at the box width (a zero height takes the text's) and is aligned inside it.
// The text is rendered to pixels only when what it looks like changes (text,
// font, size, box, alignment, outline); colour and opacity are applied when
// drawn. Anchored at its centre.
class Label : public Node {
public:
    static Ref<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                    Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                    TextVAlignment v = TextVAlignment::Top);
    Label(const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters, not bytes.
    size_t getStringLength() const;

    void setFont(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return box_; }
    // The wrapped text's own size, which may pass the box's.
    Size getTextSize() const { return block_; }
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // Multiplies with the node colour and opacity.
    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int width);
    void disableEffect();
    int getOutlineWidth() const { return outline_; }

    // The lines after wrapping, and where they are drawn in the label's own
    // coordinates: with a box, aligned in it, and possibly past its edges
    // when the box (the content size) cannot hold them.
    const std::vector<std::string>& getLines() const { return lines_; }
    Rect getTextRect() const;
    // The rendered text (null while there is nothing to show); a new render
    // gives a new version.
    Texture2D* getTexture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void relayout();
    void render();
    void wrapParagraph(TTF_Font* font, const std::string& text, float width);
    int textWidth(TTF_Font* font, const std::string& text) const;

    std::string text_, fontFile_;
    float fontSize_;
    Size box_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outline_ = 0;

    std::vector<std::string> lines_;
    std::vector<int> lineWidths_;
    int lineSkip_ = 0;
    Size block_;
    bool dirty_ = true;
    Ref<Texture2D> fill_, outlineTexture_;
};

} // namespace engine
