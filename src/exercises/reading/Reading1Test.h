#pragma once

#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/reading/ReadingTables.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Phrase building. A phrase is cut into its words, the words are scattered
// over a grid of buttons, and the user picks them in reading order; every
// right word flies to the answer line, where the phrase grows from left to
// right. Each word is scored once: right at the first try, or an error. It
// ends when every word has had its first pick, when the time runs out, or on
// the bottom-right button (the words not reached are omissions).
class Reading1Test : public framework::GenericTest {
public:
    static constexpr const char* kPhraseFile = "phrasses.json";
    static constexpr float kFontSize = 80;
    static constexpr float kLineStep = 110;
    static constexpr float kCompletionPause = 2.0f;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    // The phrase keys of the level's length, the ones that can be shown.
    void loadTestData();
    // The words of a phrase, in reading order.
    static std::vector<std::string> splitPhrasse(const std::string& text);
    void initElements();
    void posElements();
    // Where a word of width w goes on the answer line; the line moves on.
    engine::Vec2 calculateWordPos(float width);
    engine::Vec2 calculateFocusPos(int column, int row) const;
    void selectWordCallback(engine::Node* sender);
    int getCloserItem() const;
    void highlightItem();
    int nextElementLeft() const;
    int nextElementRight() const;
    int nextElementUp() const;
    int nextElementDown() const;
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // --- what tests look at -------------------------------------------------
    const PhraseLevel* getLevel() const { return level_; }
    const std::vector<std::string>& getPhraseKeys() const { return phrases_; }
    const std::string& getPhraseKey() const { return phraseKey_; }
    const std::vector<std::string>& getWords() const { return words_; }
    // Grid cell k shows the word at phrase position getOrder()[k].
    const std::vector<int>& getOrder() const { return order_; }
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getItems() const { return items_; }
    int getStep() const { return step_; }
    int getRightAtFirstTry() const { return rightFirst_; }
    int getWordsWithError() const { return withError_; }
    bool isCompleted() const { return completed_; }
    // The one scale of every word (1 where the screen has room).
    float getWordScale() const { return wordScale_; }
    int getFocusIndex() const { return focusIndex_; }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    framework::Scale9Fake* getAnswerPanel() const { return answerPanel_.get(); }
    engine::Menu* getWordMenu() const { return wordMenu_.get(); }
    // The word an item shows.
    const std::string& wordOf(const engine::Node* item) const;
    engine::Vec2 getItemWorldPosition(int index) const;
    // Words are shown and picks count.
    bool isPicking() const;

protected:
    void onNextIteration() override;
    // A tap on a word left on the grid that is the current step's word.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr const char* kNoContentKey = "endWithoutContent";
    static constexpr const char* kCompletionKey = "phraseComplete";
    static constexpr float kKeyLockSeconds = 0.1f;
    static constexpr float kFocusMargin = 20;

    void layOut();
    void completePhrase();
    // The index of the best item of those `wanted` accepts, nearest to the
    // focus; `none` when there is none.
    template <class Wanted>
    int nearest(Wanted wanted, int none) const;
    int firstItemLeft() const;
    int lastItemLeft() const;
    void showFocusOn(int index);
    static void setInputEnabled(bool on);

    const PhraseLevel* level_ = nullptr;
    std::vector<std::string> phrases_;
    std::string phraseKey_;
    std::vector<std::string> words_;
    std::vector<int> order_;
    std::vector<engine::Ref<engine::MenuItemSprite>> items_;
    int step_ = 0;
    bool firstTry_ = true;
    int rightFirst_ = 0;
    int withError_ = 0;
    bool completed_ = false;
    engine::Vec2 nextPoint_;
    engine::Vec2 focusPoint_;
    int focusIndex_ = -1;
    // One scale for every word, so the grid reads evenly and fits the screen.
    float wordScale_ = 1;
    float rowPitch_ = 0, gridBottom_ = 0;
    float lineStep_ = kLineStep;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    engine::Ref<framework::Scale9Fake> answerPanel_;
    engine::Ref<engine::Menu> wordMenu_;
};

} // namespace exercises
