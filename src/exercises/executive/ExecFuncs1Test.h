#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/LayerColor.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/executive/OrderedText.h"
#include "exercises/executive/SequenceCatalogue.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Sequence ordering: the title of an everyday sequence (a routine, a short
// story) and its steps in shuffled order, sometimes mixed with steps that do
// not belong to it; the user picks the steps one by one in their right order.
// At levels 1 and 2 the steps are three pictures that go onto three numbered
// boxes; from level 3 on they are sentences in a list that reorders itself as
// the sequence is built.
class ExecFuncs1Test : public framework::GenericTest {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kClosingPause = 2.0f;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void timer(float dt) override;

    void loadTestData();
    void initElements();
    void menuItemPressedCallback(engine::Node* sender);
    void enableMenuNumbers();
    void highlightItem();
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // The sequence ends with the negative voice when at most 60 % of its steps
    // were right at the first try (whole numbers: 3 of 5 is 60 %).
    static bool endsNegative(int firstTries, int steps) { return firstTries * 5 <= steps * 3; }

    // --- what tests look at -------------------------------------------------
    bool isPictureMode() const { return pictures_; }
    int getSteps() const { return steps_; }
    int getDistractors() const { return distractors_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    const std::string& getLevelKey() const { return levelKey_; }
    const SequenceCatalogue& getCatalogue() const { return catalogue_; }
    const std::string& getTitleKey() const { return titleKey_; }
    const std::vector<std::string>& getRightOrder() const { return rightOrder_; }
    // Items in the order they are shown (the shuffled order).
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getItems() const { return items_; }
    // The cell an item stands in (sentence mode), and the item in a cell.
    int getCellOf(int item) const { return cellOf_.at(static_cast<size_t>(item)); }
    int getItemInCell(int cell) const;
    engine::Vec2 getCellPosition(int cell) const { return cells_.at(static_cast<size_t>(cell)); }
    int getCurrentStep() const { return currentStep_; }
    int getFirstTries() const { return firstTries_; }
    int getErrorSteps() const { return errorSteps_; }
    bool hasStepError() const { return stepError_; }
    int getFocusIndex() const { return focusIndex_; }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    engine::Menu* getItemsMenu() const { return itemsMenu_.get(); }
    engine::Label* getTitleLabel() const { return titleLabel_.get(); }
    engine::Label* getBoxLabel(int k) const { return boxLabels_[k].get(); }
    engine::Sprite* getBox(int k) const { return boxes_[k].get(); }
    engine::Node* getStrip() const { return strip_.get(); }
    engine::Size getListSize() const { return listSize_; }
    bool isComplete() const { return firstTries_ + errorSteps_ >= steps_ && steps_ > 0; }
    // Where an item's centre is on the screen.
    engine::Vec2 getItemWorldPosition(int item) const;
    static OrderedText* textOf(const engine::Node* item);

protected:
    void onNextIteration() override;
    // A tap on the item of the current step while the list takes picks.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr const char* kCloseKey = "closeSequence";
    static constexpr float kKeyLockSeconds = 0.1f;

    void buildPictureItems();
    void buildSentenceItems();
    void placePicture(engine::MenuItemSprite* item);
    void placeSentence(engine::MenuItemSprite* item, int fromCell, bool firstTry);
    void blinkBoxLabel(int k);
    void pictureKey(engine::KeyCode key);
    void sentenceKey(engine::KeyCode key);
    void moveFocusTo(int index);
    int firstPictureOn(int from, int step) const;
    bool pictureOn(int k) const;
    int itemIndex(const engine::Node* item) const;
    engine::Size itemScaledSize(const engine::Node* item) const;
    static void setInputEnabled(bool on);

    // Level configuration.
    int steps_ = 0, distractors_ = 0, rows_ = 0, columns_ = 0;
    bool pictures_ = false;
    std::string levelKey_;

    SequenceCatalogue catalogue_;
    std::string titleKey_;
    std::vector<std::string> rightOrder_;
    std::vector<int> shown_;  // indices into rightOrder_, in shown order

    int currentStep_ = 0;
    bool stepError_ = false;
    int firstTries_ = 0;
    int errorSteps_ = 0;
    bool sequenceShown_ = false;

    std::vector<engine::Vec2> cells_;
    std::vector<int> cellOf_;
    engine::Size listSize_;
    engine::Size cellSize_;
    float listBottom_ = 0;

    engine::Ref<engine::Menu> itemsMenu_;
    std::vector<engine::Ref<engine::MenuItemSprite>> items_;
    engine::Ref<engine::Label> titleLabel_;
    engine::Ref<engine::Node> strip_;
    engine::Ref<engine::Sprite> boxes_[3];
    engine::Ref<engine::Label> boxLabels_[3];
    engine::Ref<framework::Scale9Fake> focusFrame_;
    int focusIndex_ = -1;
};

} // namespace exercises
