#pragma once

#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "exercises/attention/CancellationTables.h"
#include "exercises/attention/ChancesBox.h"
#include "exercises/attention/TouchableItem.h"
#include "framework/GenericTest.h"

namespace exercises {

// The cancellation grid shared by the letter, digit, colour and shape
// exercises. The targets are spoken and shown one by one in the panel on the
// right; then the grid fades in and the user selects every occurrence of
// them, by touch or with the arrows and Enter, within the level's time and
// chances. The search ends when every target is found, the chances are used
// up, the time runs out or the user gives up with the bottom-right button.
class CancellationTest : public framework::GenericTest {
public:
    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void initElements();
    void posElements();
    void runAudio2();
    void waitAudio2(float dt);
    void showSampleItem(int index);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);
    void onItemChecked(TouchableItem* item);

    // --- what tests look at -------------------------------------------------
    const CancellationMember& getMember() const { return member_; }
    const std::vector<engine::Ref<TouchableItem>>& getGridItems() const { return gridItems_; }
    std::vector<int> getTargets() const { return {targets_, targets_ + targetCount_}; }
    bool isTarget(int number) const;
    // Where a grid item's centre is on the screen.
    engine::Vec2 getItemWorldPosition(int index) const;
    const std::vector<engine::Ref<engine::Node>>& getSampleItems() const { return sampleItems_; }
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    int getChances() const { return chances_; }
    int getPool() const;
    float getItemScale() const { return itemScale_; }
    bool isRandomPlacement() const { return randomPlacement_; }
    int getFocusIndex() const { return focusIndex_; }
    engine::Node* getFocusFrame() const { return focusFrame_.get(); }
    engine::Layer* getGridPanel() const { return gridPanel_.get(); }
    engine::Layer* getTargetPanel() const { return targetPanel_.get(); }
    engine::Label* getChancesLabel() const { return chancesBox_->getCountLabel(); }
    const std::string& getAlphabet() const { return alphabet_; }
    // True from the moment the grid starts fading in.
    bool isGridShown() const { return gridShown_; }
    // Grids thrown away because they held no target.
    int getDiscardedGrids() const { return discardedGrids_; }

protected:
    explicit CancellationTest(const CancellationMember& member) : member_(member) {}
    void onNextIteration() override;
    // A tap on the first target of the grid not yet found.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kWaitAudio2Key = "waitAudio2";
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr float kKeyLockSeconds = 0.1f;

    std::string key(const char* suffix) const { return std::string(member_.keyPrefix) + suffix; }
    void makeGrid();
    void chooseTargets();
    void addSampleItem(int index);
    engine::Ref<TouchableItem> makeGridItem(int number, engine::Size itemSize);
    std::string voiceKey(int number) const;
    std::string targetList() const;
    engine::Size cellSize() const;
    void moveFocus(engine::KeyCode key);
    static void setInputEnabled(bool on);

    const CancellationMember& member_;
    int columns_ = 0, rows_ = 0, targetCount_ = 0, pool_ = 0, chances_ = 0;
    float itemScale_ = 0;
    bool randomPlacement_ = false;
    int targets_[10] = {};
    int sampleIndex_ = 0;
    std::string alphabet_;
    std::vector<engine::Ref<TouchableItem>> gridItems_;
    std::vector<engine::Ref<engine::Node>> sampleItems_;
    engine::Ref<engine::Layer> gridPanel_;
    engine::Ref<engine::Layer> targetPanel_;
    engine::Ref<ChancesBox> chancesBox_;
    int focusIndex_ = -1;
    engine::Ref<engine::Scale9Sprite> focusFrame_;
    bool gridShown_ = false;
    int discardedGrids_ = 0;
};

} // namespace exercises
