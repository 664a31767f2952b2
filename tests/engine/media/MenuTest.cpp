// Menus take the single touch: what activates an item and what does not.
#include "MediaFixture.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"

namespace media_test {
namespace {

using namespace engine;

// One white 40 x 20 button in a menu over a black background; each activation appends its sender
// to a list that the tests count.
class MenuTest : public MediaFixture {
protected:
    void SetUp() override
    {
        // The base goes first: writePng needs the asset folder and runScene needs the director.
        MediaFixture::SetUp();
        writePng("button.png", 40, 20, [](int, int) { return Color4B{255, 255, 255, 255}; });
        scene = runScene();
        item = MenuItemSprite::create(Sprite::create("button.png"), nullptr,
                                      [this](Node* sender) { activations.push_back(sender); });
        item->setPosition(100, 50); // covers x 80..120, y 40..60
        menu = Menu::create({item});
        scene->addChild(menu);
        // One frame passes so that the scene is running before a test sends its first touch.
        director().advanceFrames(1);
    }
    void touch(TouchPhase phase, Vec2 p)
    {
        // The touch is only queued here; the frame that follows delivers it, so its effects can be
        // checked as soon as this returns.
        director().queueTouch(phase, p);
        director().advanceFrames(1);
    }
    void tap(Vec2 p)
    {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }

    Scene* scene = nullptr;
    // Handles rather than raw pointers, so a test can take the menu out of the scene and put it
    // elsewhere, or let go of both on purpose.
    Ref<MenuItemSprite> item;
    Ref<Menu> menu;
    std::vector<Node*> activations;
};

TEST_F(MenuTest, TouchThatBeginsAndEndsOnTheItemActivatesIt)
{
    // The touch begins, moves and ends at three different points, all inside the item: it need not
    // end where it began.
    touch(TouchPhase::Began, {85, 45});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(activations.empty()) << "activated before the touch ended";
    touch(TouchPhase::Moved, {110, 55});
    touch(TouchPhase::Ended, {115, 58});
    // Asserted, because the next check reads element 0.
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0], item.get());
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, TouchesThatDoNotBeginAndEndOnAnEnabledVisibleItemDoNothing)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Vec2 begin, end;
    };
    const Case cases[] = {
        {"ends outside", [this] {}, {100, 50}, {150, 50}},
        {"begins outside", [this] {}, {150, 50}, {100, 50}},
        {"item disabled", [this] { item->setEnabled(false); }, {100, 50}, {100, 50}},
        {"menu disabled", [this] { menu->setEnabled(false); }, {100, 50}, {100, 50}},
        {"item hidden", [this] { item->setVisible(false); }, {100, 50}, {100, 50}},
        {"menu hidden", [this] { menu->setVisible(false); }, {100, 50}, {100, 50}},
        {"menu paused", [this] { menu->pause(); }, {100, 50}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change is made before the touch begins, so the item must already refuse the Began.
        c.setUp();
        touch(TouchPhase::Began, c.begin);
        touch(TouchPhase::Ended, c.end);
        EXPECT_TRUE(activations.empty());
        EXPECT_FALSE(item->isSelected());
        // Everything is put back whatever the case changed, and the list is emptied, so one
        // failing case does not spoil the next.
        item->setEnabled(true);
        item->setVisible(true);
        menu->setEnabled(true);
        menu->setVisible(true);
        menu->resume();
        activations.clear();
    }
    // Without this tap the cases would also pass with a menu that never reacts.
    tap({100, 50});
    EXPECT_EQ(activations.size(), 1u) << "the item works again";
}

TEST_F(MenuTest, ItemsAreHitThroughEveryTransform)
{
    // The menu in a holder that is halved and turned a quarter clockwise.
    menu->removeFromParent(false);
    auto holder = Node::create();
    holder->setPosition(60, 150);
    holder->setScale(0.5f);
    holder->setRotation(90);
    holder->addChild(menu);
    scene->addChild(holder);
    director().advanceFrames(1);
    // (20, 10) is the middle of the item's 40 x 20 box, measured from its lower left corner.
    // Adding the holder's (60, 150) to (25, -50) gives (85, 100).
    const Vec2 centre = item->convertToWorldSpace({20, 10});
    // (100, 50) scaled by 0.5 is (50, 25); turned clockwise it is (25, -50).
    EXPECT_NEAR(centre.x, 85, 1e-3);
    EXPECT_NEAR(centre.y, 100, 1e-3);

    tap({100, 50}); // where the item would be without the holder
    EXPECT_TRUE(activations.empty());
    // The turned box reaches 5 sideways and 10 up and down from its centre, so (4, -9) is inside.
    // An unturned 20 x 10 box would reach only 5 down and miss it.
    tap({centre.x + 4, centre.y - 9}); // inside the turned 10 x 20 box
    EXPECT_EQ(activations.size(), 1u);
    // 9 sideways is beyond the turned half width of 5 but within the unturned 10.
    tap({centre.x + 9, centre.y}); // outside it, though inside the unturned one
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(MenuTest, ClaimedTouchesDoNotReachListenersBelow)
{
    int heardBelow = 0;
    auto below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](Touch*, Event*) {
        ++heardBelow;
        return true;
    };
    auto background = Node::create();
    // Order -1 puts the node under the menu, so with scene graph priority the menu is asked first.
    scene->addChild(background, -1);
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, background.get());
    tap({100, 50});
    EXPECT_EQ(heardBelow, 0);
    // (10, 10) is off the item, so the menu leaves the touch to the listener below.
    tap({10, 10});
    EXPECT_EQ(heardBelow, 1);
}

TEST_F(MenuTest, OneImageServesBothStatesAndOpacityReachesIt)
{
    auto face = Sprite::create("button.png");
    // The same sprite is given for the normal and the selected state, and must become a child just
    // once.
    auto shared = MenuItemSprite::create(face, face, nullptr);
    EXPECT_EQ(shared->getChildrenCount(), 1u);
    // Showing one state and hiding the other would blank a shared image, so visibility is checked
    // after each switch.
    shared->selected();
    EXPECT_TRUE(face->isVisible());
    shared->unselected();
    EXPECT_TRUE(face->isVisible());

    auto normal = Sprite::create("button.png"), pressed = Sprite::create("button.png"),
         off = Sprite::create("button.png");
    auto three = MenuItemSprite::create(normal, pressed, off, nullptr);
    three->selected();
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    three->unselected();
    three->setEnabled(false);
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(normal->isVisible());

    auto m = Menu::create({shared});
    // The value has to pass from the menu through the item to the sprite, whose own opacity is
    // still full, so 100 arrives unchanged.
    m->setOpacity(100);
    EXPECT_EQ(face->getDisplayedOpacity(), 100);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    // The scene holds the last handle: the menu dies inside its own callback.
    Menu* raw = menu.get();
    // Captured raw: a Ref here would close a ring from menu to item to callback to menu and keep
    // the menu alive.
    item->setCallback([raw](Node*) { raw->removeFromParent(); });
    menu.reset();
    item.reset();
    tap({100, 50});
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the background is left";
}

TEST_F(MenuTest, TextButtonActivatesOnItsLabel)
{
    const std::string font = provideFont();
    auto label = Label::createWithTTF("Go", font, 30);
    int pressed = 0;
    auto text = MenuItemLabel::create(label, [&](Node*) { ++pressed; });
    text->setPosition(40, 80);
    // The text sits at (40, 80), clear of the button's x 80..120, so the taps below concern this
    // item alone.
    menu->addItem(text);
    director().advanceFrames(1);
    tap({40, 80});
    EXPECT_EQ(pressed, 1);
    text->setEnabled(false);
    tap({40, 80});
    EXPECT_EQ(pressed, 1);
    EXPECT_NE(label->getColor(), Color3B::white()) << "a disabled text button looks disabled";
}

// A caption shrunk to fit its button grows from that size while pressed and
// goes back to it, not to its full size.
TEST_F(MenuTest, APressedTextButtonKeepsTheScaleItsLabelWasGiven)
{
    auto label = Label::createWithTTF("Go", provideFont(), 30);
    auto text = MenuItemLabel::create(label, nullptr);
    text->setPosition(40, 80);
    menu->addItem(text);
    // The scale is set after the item was made, so the item must take it at the press and not at
    // creation.
    label->setScale(0.5f);
    director().advanceFrames(1);
    touch(TouchPhase::Began, {40, 80});
    // A tenth larger than 0.5. Growing from full size would give 1.1.
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.55f);
    touch(TouchPhase::Ended, {40, 80});
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 0.5f);
}

} // namespace
} // namespace media_test
