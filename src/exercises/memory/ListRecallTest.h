#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/memory/ListRecallTables.h"
#include "framework/Catalogue.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Word and picture list recall. A short list of items is shown one at a
// time (words, also spoken by the host, or pictures of objects); then a grid
// of word buttons appears and the user touches the words that were in the
// list, by touch or with the arrows and Enter. It ends on the last hit, when
// the user presses the bottom-right button, or when the time runs out.
class ListRecallTest : public framework::GenericTest {
public:
    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void finishTest() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    // Draws the list and the grid of a level from the member's catalogue.
    void loadTestData(int level);
    void initElements();
    void posElements();
    void showNextWord(float dt);
    void runAudio2();
    void waitAudio2(float dt);
    void selectWordCallback(engine::Node* sender);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // --- what tests look at -------------------------------------------------
    const RecallMember& getMember() const { return member_; }
    const RecallLevel* getLevel() const { return level_; }
    const std::vector<std::string>& getPresentedItems() const { return presented_; }
    // One item per cell in cell order; empty for a cell left without a button.
    const std::vector<std::string>& getGridItems() const { return gridItems_; }
    // The grid's buttons, one per cell in cell order (null: no button there).
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getButtons() const { return buttons_; }
    int getTargetsInGrid() const { return targetsInGrid_; }
    int getShownIndex() const { return shownIndex_; }
    int getFocusIndex() const { return focusIndex_; }
    float getSecondInstructionTime() const { return secondInstructionTime_; }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    engine::Node* getPresentation() const { return presentation_.get(); }
    engine::Menu* getGridMenu() const { return gridMenu_.get(); }
    // True while the grid is on screen and answers count.
    bool isAnswering() const;
    bool isTarget(const engine::MenuItemSprite* button) const;
    // Where button k's centre is on the screen.
    engine::Vec2 getButtonWorldPosition(int k) const;

protected:
    explicit ListRecallTest(const RecallMember& member) : member_(member) {}
    void onNextIteration() override;
    // A tap on the first target of the grid not yet touched.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kShowNextKey = "showNextWord";
    static constexpr const char* kWaitAudio2Key = "waitAudio2";
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr const char* kNoContentKey = "endWithoutContent";
    static constexpr float kKeyLockSeconds = 0.1f;
    static constexpr float kAudio2Poll = 0.5f;

    std::string key(const char* suffix) const { return std::string(member_.keyPrefix) + suffix; }
    const framework::Catalogue& catalogue(int level);
    std::string itemOf(const std::string& name) const;
    bool sameItem(const std::string& a, const std::string& b) const;
    bool isPresented(const std::string& item) const;
    void placeTargets(const RecallLevel& row);
    int requiredHits() const;
    void showItem(int index);
    engine::Size cellSize() const;
    engine::Vec2 cellPosition(int index) const;
    void moveFocus(engine::KeyCode key);
    void endAnswering();
    static void setInputEnabled(bool on);

    const RecallMember& member_;
    const RecallLevel* level_ = nullptr;
    std::map<std::string, framework::Catalogue> catalogues_;
    std::vector<std::string> presented_;
    std::vector<int> targetCategories_;
    std::vector<std::string> gridItems_;
    int targetsInGrid_ = 0;
    std::vector<engine::Ref<engine::Label>> gridLabels_;
    std::vector<engine::Ref<engine::MenuItemSprite>> buttons_;
    int shownIndex_ = 0;
    float secondInstructionTime_ = 0;
    int focusIndex_ = -1;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    engine::Ref<engine::Node> presentation_;
    engine::Ref<engine::Label> wordLabel_;
    engine::Ref<engine::Sprite> picture_;
    engine::Ref<engine::Menu> gridMenu_;
    bool shortfallLogged_ = false;
};

} // namespace exercises
