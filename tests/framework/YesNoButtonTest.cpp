/*
 * Builds the yes and the no button through their factories and checks caption, face colour, scale
 * and callback with one shared loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Label.h"
#include "framework/Scale9Fake.h"
#include "framework/UiConstants.h"
#include "framework/YesNoButton.h"
#include "support/ExerciseFixture.h"

using namespace engine;
using framework::YesNoButton;

namespace {

class YesNoButtonTest : public testing_support::ExerciseFixture {};

// Each button reads its caption from the host in the language of the day,
// keeps its own colour and answers with its own callback.
TEST_F(YesNoButtonTest, EachButtonCarriesTheHostsWordItsColourAndItsCallback)
{
    host.texts["yes"] = "Sí";
    host.texts["no"] = "No";
    struct Case {
        // Also the text the callback records, so a button that ran the other's callback would
        // show.
        const char* name;
        Ref<MenuItemSprite> (*make)(MenuItem::Callback);
        const char* caption;
        Color3B face;
    };
    const Case cases[] = {{"yes", &YesNoButton::yes, "Sí", framework::ui::kForest},
                          {"no", &YesNoButton::no, "No", framework::ui::kButtonRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared afresh for each button and captured by reference, so it stays empty until
        // activate() runs the callback and cannot carry over the previous answer.
        std::string pushed;
        auto button = c.make([&](Node*) { pushed = c.name; });
        Label* caption = YesNoButton::caption(*button);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getString(), c.caption);
        // The cast gives null for any other kind of image; the assertion then ends the test before
        // piece() is called on it.
        auto* face = dynamic_cast<framework::Scale9Fake*>(button->getNormalImage());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->piece(4)->getColor(), c.face);
        EXPECT_FLOAT_EQ(button->getScale(), YesNoButton::kScale);
        button->activate();
        EXPECT_EQ(pushed, c.name);
    }
}

} // namespace
