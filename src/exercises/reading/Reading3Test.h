#pragma once

#include <string>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/reading/CategorizedElement.h"
#include "exercises/reading/ReadingTables.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Category judgement. A screen of its own names one to three categories of
// objects; after the user's touch, objects are shown one at a time, as a
// picture or as a written word, and for each the user answers Yes (it belongs
// to a named category) or No. An item not answered in time is an omission.
// Three iterations; reading exercises 2 and 3 are the same and report as 62.
class Reading3Test : public framework::GenericTest {
public:
    static constexpr const char* kCatalogueFile = "ObjectsWithWords1.json";
    static constexpr int kItemTag = 1100;

    // A category of the catalogue with the names that can be shown.
    struct Category {
        std::string key;
        std::vector<std::string> names;
    };

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void loadTestData();
    void fillArray();
    void showNextElement();
    void hideElement();
    void menuPushYes(engine::Node* sender);
    void menuPushNo(engine::Node* sender);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const CategoryLevel* getLevel() const { return level_; }
    const std::vector<Category>& getCategories() const { return categories_; }
    const std::vector<engine::Ref<CategorizedElement>>& getItems() const { return items_; }
    const std::vector<int>& getNamed() const { return named_; }
    int getCurrentItem() const { return currentItem_; }
    int getAnsweredCount() const { return answered_; }
    bool isWaitingForStart() const { return waitingForStart_; }
    float getStartWait() const { return startWait_; }
    engine::MenuItemSprite* getYesButton() const { return yesButton_.get(); }
    engine::MenuItemSprite* getNoButton() const { return noButton_.get(); }
    engine::Menu* getAnswerMenu() const { return menu_.get(); }
    engine::Label* getCategoryLabel() const { return categoryLabel_.get(); }
    framework::Scale9Fake* getCategoryPanel() const { return categoryPanel_.get(); }
    // The item on screen, or null.
    CategorizedElement* getShownItem() const;
    engine::Vec2 getButtonWorldPosition(bool yes) const;
    // The catalogue cannot serve the level: the exercise ends at once.
    bool isShortOfData() const { return shortOfData_; }

protected:
    void onNextIteration() override;
    // Yes for an item of a named category, No for the others, while it shows.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr const char* kNoContentKey = "endWithoutContent";
    static constexpr int kHideActionTag = 1101;
    static constexpr int kPauseActionTag = 1102;
    static constexpr float kKeyLockSeconds = 0.1f;

    void answer(bool yes, engine::MenuItemSprite* button);
    void startItems();
    bool isNamed(int category) const;
    void setInputEnabled(bool on);
    void setSkipShown(bool shown);

    const CategoryLevel* level_ = nullptr;
    float displayTime_ = 0;
    std::vector<Category> categories_;
    std::vector<engine::Ref<CategorizedElement>> items_;
    std::vector<int> named_;
    int currentItem_ = 0;
    int answered_ = 0;
    bool waitingForStart_ = false;
    float startWait_ = 0;
    bool shortOfData_ = false;
    bool shortLogged_ = false;
    engine::Ref<engine::MenuItemSprite> yesButton_, noButton_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<framework::Scale9Fake> categoryPanel_;
    engine::Ref<engine::Label> categoryLabel_;
};

} // namespace exercises
