#pragma once

#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/attention/RecognitionTables.h"
#include "framework/GenericTest.h"

namespace exercises {

// Yes/no recognition, of words or of pictures of objects. In each block a
// set of items is shown in a grid for a study time (in a self-administered
// planning until the user touches the screen); then test items come one at
// a time and for each the user answers Yes (it was in the set) or No within
// an answer time, by touch or with the left and right arrows. The
// bottom-right button (or down and Enter) skips the test on screen as an
// omission. After the last block the exercise ends.
class RecognitionTest : public framework::GenericTest {
public:
    static constexpr int kTestLabelTag = 2000;
    static constexpr int kTestBoxTag = 4000;

    // A catalogue entry: the text key of a word or the name of an object,
    // the 1-based position of its category in the file, and what identifies
    // it on screen (the word's text, or the object's name).
    struct Entry {
        std::string key;
        int category = 0;
        std::string identity;
    };

    enum class Phase { Instructions, Study, SecondInstruction, Testing, BlockEnd };

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void finishTest() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void loadTestData();
    void initElements();
    void posElements();
    void secondPhase();
    void runAudio2();
    void waitAudio2(float dt);
    void afterAudio2();
    void showElements();
    void countOmissions();
    void menuPushYes(engine::Node* sender);
    void menuPushNo(engine::Node* sender);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Items of the grid are not touched: the answers are Yes and No.
    void selectWordCallback(engine::Node* sender);

    // --- what tests look at -------------------------------------------------
    const RecognitionMember& getMember() const { return member_; }
    const RecognitionLevel* getLevel() const { return level_; }
    const std::vector<Entry>& getCatalogue() const { return catalogue_; }
    // The block's items by identity, and each studied item's category.
    const std::vector<std::string>& getStudiedItems() const { return studied_; }
    const std::vector<int>& getStudiedCategories() const { return studiedCategories_; }
    const std::vector<std::string>& getTestItems() const { return tests_; }
    // Catalogue positions of the block's studied and test items.
    const std::vector<int>& getStudiedEntries() const { return studiedEntries_; }
    const std::vector<int>& getTestEntries() const { return testEntries_; }
    int getStudiedAmongTests() const { return studiedAmongTests_; }
    int getTestIndex() const { return testIndex_; }
    Phase getPhase() const { return phase_; }
    bool isAwaitingAnswer() const { return awaitingAnswer_; }
    bool isWaitingForTouch() const { return waitingForTouch_; }
    bool isShortOfItems() const { return shortOfItems_; }
    float getSecondInstructionTime() const { return secondInstructionTime_; }
    float getStudyTimeSpent() const { return studyTimeSpent_; }
    bool isStudied(const std::string& identity) const;
    engine::Layer* getStudyPanel() const { return studyPanel_.get(); }
    engine::Layer* getTestPanel() const { return testPanel_.get(); }
    engine::Menu* getAnswerMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getYesButton() const { return yesButton_.get(); }
    engine::MenuItemSprite* getNoButton() const { return noButton_.get(); }
    engine::Vec2 getButtonWorldPosition(bool yes) const;

protected:
    explicit RecognitionTest(const RecognitionMember& member) : member_(member) {}
    void onNextIteration() override;
    // Yes for a studied item, No for a new one, while a test awaits its answer.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr const char* kWaitAudio2Key = "waitAudio2";
    static constexpr const char* kNoContentKey = "endWithoutContent";
    static constexpr int kStudyActionTag = 4501;
    static constexpr int kAnswerActionTag = 4502;
    static constexpr int kNextTestActionTag = 4503;
    static constexpr int kBlockEndActionTag = 4504;
    static constexpr float kKeyLockSeconds = 0.1f;

    std::string key(const char* suffix) const { return std::string(member_.keyPrefix) + suffix; }
    bool pictures() const { return member_.kind == RecognitionKind::Pictures; }
    // A catalogue position whose item is none of `taken`, drawn uniformly;
    // from the `preferred` categories while they offer one. -1 when none is left.
    int drawEntry(const std::vector<std::string>& taken, const std::vector<int>& preferred) const;
    int distinctItems() const;
    void answer(bool yes, engine::MenuItemSprite* button);
    void endWithoutContent();
    engine::Size cellBox() const;
    float gapY() const;
    engine::Ref<engine::Node> makeItem(const std::string& identity, int tag, bool test);
    void setSkipOffered(bool acting);
    void setMenuActing(bool acting, const engine::MenuItemSprite* pressed = nullptr);
    static void setInputEnabled(bool on);

    const RecognitionMember& member_;
    const RecognitionLevel* level_ = nullptr;
    float studyTime_ = 0, answerTime_ = 0;
    std::vector<Entry> catalogue_;
    std::vector<std::string> studied_, tests_;
    std::vector<int> studiedCategories_, studiedEntries_, testEntries_;
    int studiedAmongTests_ = 0;
    int testIndex_ = 0;
    Phase phase_ = Phase::Instructions;
    bool awaitingAnswer_ = false;
    bool waitingForTouch_ = false;
    bool shortOfItems_ = false;
    float secondInstructionTime_ = 0;
    float studyTimeSpent_ = 0;
    engine::Ref<engine::Layer> studyPanel_, testPanel_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::MenuItemSprite> yesButton_, noButton_;
};

} // namespace exercises
