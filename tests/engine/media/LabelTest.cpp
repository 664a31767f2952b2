// Text layout: sizes with and without a box, wrapping, and when the text is
// rendered again.
#include "MediaFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/Label.h"

namespace media_test {
namespace {

using namespace engine;

class LabelTest : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        font = provideFont();
        // A fatal failure in SetUp keeps the test body from running, so no test measures text
        // without a font.
        ASSERT_FALSE(font.empty());
    }
    // Measures text as a label without a box, so nothing wraps. The default size is the one used
    // by the wrapping tests, which lets them measure single lines with it.
    float widthOf(const std::string& text, float size = 30)
    {
        return Label::createWithTTF(text, font, size)->getContentSize().width;
    }
    std::string font;
};

TEST_F(LabelTest, WithoutABoxTheSizeIsTheText)
{
    auto one = Label::createWithTTF("Hello", font, 30);
    Size s = one->getContentSize();
    // Wide bounds, since the exact size depends on the font.
    EXPECT_GT(s.width, 40);
    EXPECT_LT(s.width, 120);
    EXPECT_GT(s.height, 25);
    EXPECT_LT(s.height, 50);
    // Two words and a space should be more than twice as wide; 1.8 leaves room for rounding and
    // font differences.
    EXPECT_GT(widthOf("Hello Hello"), 1.8f * s.width);
    EXPECT_GT(widthOf("Hello", 60), 1.8f * s.width);
    // Two lines are twice as tall as one, and as wide as the wider.
    auto two = Label::createWithTTF("Hello\nHi", font, 30);
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * s.height);
    EXPECT_FLOAT_EQ(two->getContentSize().width, s.width);
    EXPECT_EQ(Label::createWithTTF("", font, 30)->getContentSize(), (Size{0, 0}));
    // The outline adds its width on every side.
    auto outlined = Label::createWithTTF("Hello", font, 30);
    // A width of 3 on the left and on the right makes the label 6 wider.
    outlined->enableOutline({0, 0, 0, 255}, 3);
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, s.width + 6);
}

TEST_F(LabelTest, WithABoxTheSizeIsTheBoxAndTheTextWrapsInsideIt)
{
    const std::string text = "the quick brown fox jumps over the lazy dog";
    auto boxed = Label::createWithTTF(text, font, 30, {150, 300});
    EXPECT_EQ(boxed->getContentSize(), (Size{150, 300}));
    ASSERT_GT(boxed->getLines().size(), 2u);
    std::string rejoined;
    // Each line is measured alone against the box, then joined with one space, because a wrap
    // takes the place of the space it breaks at.
    for (auto& line : boxed->getLines()) {
        EXPECT_LE(widthOf(line), 150) << line;
        rejoined += (rejoined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(rejoined, text) << "words lost or split";
    // A zero height takes the wrapped text's.
    auto open = Label::createWithTTF(text, font, 30, {150, 0});
    // Both labels wrap at 150, so the line count of the first also holds for this one.
    EXPECT_FLOAT_EQ(open->getContentSize().width, 150);
    EXPECT_FLOAT_EQ(open->getContentSize().height,
                    boxed->getLines().size() * Label::createWithTTF("x", font, 30)->getContentSize().height);
    // Text that fits stays on one line.
    EXPECT_EQ(Label::createWithTTF("fox", font, 30, {150, 40})->getLines().size(), 1u);
}

TEST_F(LabelTest, AWordWiderThanTheBoxBreaksBetweenCharacters)
{
    auto label = Label::createWithTTF("ñandúñandúñandú", font, 30, {60, 0});
    ASSERT_GT(label->getLines().size(), 1u);
    std::string rejoined;
    for (auto& line : label->getLines()) {
        EXPECT_LE(widthOf(line), 60) << line;
        // Joined without a space, as the word had none where it was broken.
        rejoined += line;
    }
    EXPECT_EQ(rejoined, "ñandúñandúñandú") << "a character was cut in the middle";
    // Counts characters, not bytes: the text is 15 characters but 21 bytes in UTF-8, since ñ and ú
    // take two each.
    EXPECT_EQ(label->getStringLength(), 15u);
}

TEST_F(LabelTest, RendersAgainOnlyWhenTheLookOfTheTextChanges)
{
    Scene* scene = runScene();
    auto label = Label::createWithTTF("Hello", font, 30);
    label->setPosition(100, 50);
    scene->addChild(label);
    render();
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    // The id tells whether the text was rendered again. A pointer would not do, as a new texture
    // may get the address of a freed one.
    const uint64_t id = texture->getId();

    label->setColor({255, 0, 0});
    label->setTextColor({0, 255, 0, 128});
    label->setOpacity(100);
    // Setting the same text again must not count as a change.
    label->setString("Hello");
    render();
    EXPECT_EQ(label->getTexture()->getId(), id) << "colour or opacity rendered the text again";

    struct Change {
        const char* what;
        std::function<void(Label&)> apply;
    };
    // Applied in turn to one label, so each change builds on the ones before. The box comes ahead
    // of the alignment, which gives the text a width to be aligned in.
    const Change changes[] = {
        {"text", [](Label& l) { l.setString("Bye"); }},
        {"size", [this](Label& l) { l.setFont(font, 40); }},
        {"box", [](Label& l) { l.setDimensions(150, 60); }},
        {"alignment", [](Label& l) { l.setHorizontalAlignment(TextHAlignment::Right); }},
        {"outline", [](Label& l) { l.enableOutline({0, 0, 0, 255}, 2); }},
    };
    for (const Change& c : changes) {
        // Read anew for each change, as the previous one has already replaced the texture.
        uint64_t before = label->getTexture()->getId();
        c.apply(*label);
        render();
        EXPECT_NE(label->getTexture()->getId(), before) << c.what << " did not render the text again";
    }
}

TEST_F(LabelTest, FontsAreSharedPerFileAndSize)
{
    auto a = Label::createWithTTF("a", font, 30);
    auto b = Label::createWithTTF("b", font, 30);
    auto c = Label::createWithTTF("c", font, 31);
    // The labels at size 30 share one entry and size 31 adds its own, so three labels make two.
    EXPECT_EQ(director().service<FontCache>().size(), 2u);
}

TEST_F(LabelTest, MissingFontLogsAndDrawsNothing)
{
    Scene* scene = runScene();
    auto label = Label::createWithTTF("Hello", "fonts/none.otf", 30, {100, 40});
    // A box gives the label its size even without a font; with neither, the size is zero, as the
    // last check shows.
    EXPECT_EQ(label->getContentSize(), (Size{100, 40}));
    EXPECT_TRUE(loggedErrorContaining("fonts/none.otf"));
    scene->addChild(label);
    render();
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(Label::createWithTTF("Hello", "fonts/none.otf", 30)->getContentSize(), (Size{0, 0}));
}

} // namespace
} // namespace media_test
