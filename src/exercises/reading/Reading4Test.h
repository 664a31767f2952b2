#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/reading/ReadingTables.h"
#include "exercises/reading/TouchableFirstLetter.h"
#include "exercises/reading/TouchableObject.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// First-letter choice. The picture of an everyday object and a row of letter
// buttons: the user picks the letter the object's word begins with. After a
// letter, a skip (the bottom-right button) or the end of the answer time the
// word itself is shown. One word per iteration, none repeated while unused
// words remain.
class Reading4Test : public framework::GenericTest {
public:
    static constexpr const char* kWordFile = "reading4.json";
    static constexpr int kAnswerActionTag = 1010;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void finishTest() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void loadTestData();
    void initElements();
    void textoInicial();
    // The letter a word begins with, as the user is asked for it: its first
    // character upper-cased, accents removed ("águila" -> "A", "ñu" -> "Ñ").
    static std::string getUpperChar(std::string_view word);
    void runAudio2();
    void waitAudio2(float dt);
    void eleccion();
    void ocultarObjetos();
    void contOmision();
    void showResults();
    void hideResults(bool hidePicture);
    void menuItemPressedCallback(engine::Node* sender);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // --- what tests look at -------------------------------------------------
    const FirstLetterLevel* getLevel() const { return level_; }
    const std::vector<std::string>& getWordList() const { return words_; }
    const std::vector<std::string>& getUsedWords() const { return used_; }
    const std::string& getCurrentName() const { return name_; }
    const std::string& getWordText() const { return wordText_; }
    const std::string& getAnswerLetter() const { return answer_; }
    // The letters of the buttons, in display order.
    std::vector<std::string> getOfferedLetters() const;
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getButtons() const { return buttons_; }
    TouchableObject* getPicture() const { return picture_.get(); }
    engine::Label* getResultLabel() const { return resultLabel_.get(); }
    engine::Menu* getLetterMenu() const { return letterMenu_.get(); }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    int getFocusIndex() const { return focusIndex_; }
    int getOmissions() const { return omissions_; }
    engine::Vec2 getButtonWorldPosition(int index) const;
    // The letters are on screen and a pick counts.
    bool isChoosing() const;

protected:
    void onNextIteration() override;
    // A tap on the right letter while the letters take answers.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kWaitAudio2Key = "waitAudio2";
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr const char* kNoContentKey = "endWithoutContent";
    static constexpr float kKeyLockSeconds = 0.1f;
    static constexpr float kButtonScale = 1.3f;

    // What follows an answer, a skip or the end of the answer time.
    void showWord(bool omission);
    void moveFocusFrame();
    float rowX(int i, int n) const;
    float rowY() const;
    static void setInputEnabled(bool on);

    const FirstLetterLevel* level_ = nullptr;
    float answerTime_ = 0;
    engine::Size boxSize_;
    std::vector<std::string> words_;
    std::vector<std::string> used_;
    std::string name_, wordText_, answer_;
    engine::Ref<TouchableObject> picture_;
    engine::Ref<engine::Menu> letterMenu_;
    std::vector<engine::Ref<engine::MenuItemSprite>> buttons_;
    engine::Ref<engine::Label> resultLabel_;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    int focusIndex_ = -1;
    int omissions_ = 0;
};

} // namespace exercises
