#pragma once

#include <optional>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "exercises/attention/ChancesBox.h"
#include "exercises/executive/TouchablePhoto.h"
#include "exercises/reasoning/HandPointer.h"
#include "framework/GenericTest.h"

namespace exercises {

// New-photo detection: photos of faces are dealt face-up from a pile onto a
// table and studied. Then, round after round, the table turns over, some of
// its photos go, one to three never-seen photos join the rest, everything is
// shuffled and dealt again, and the user touches exactly the photos that were
// not on the table the round before. A wrong photo costs a chance.
class ExecFuncs8Test : public framework::GenericTest {
public:
    struct LevelRow {
        int tableMin;
        int tableMax;
        int columns;
        int rows;
        int newMin;
        int newExtra;
        float photoScale;
        int chances;
    };

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void timer(float dt) override;

    void loadTestData();
    void initElements();
    void posElements();
    void showContinue();
    void hideElements();
    void finishIteration();
    void runAudio2();
    void waitAudio2(float dt);
    void manageResponse(bool correct);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void nextElementLeft();
    void nextElementRight();
    void nextElementUp();
    void nextElementDown();
    void activateKeyListener();

    static const LevelRow& levelRow(int level);

    // --- what tests look at -------------------------------------------------
    const std::vector<engine::Ref<TouchablePhoto>>& getDeck() const { return deck_; }
    const std::vector<engine::Ref<TouchablePhoto>>& getTable() const { return table_; }
    const std::vector<engine::Ref<TouchablePhoto>>& getRemoved() const { return removed_; }
    int getNewThisIteration() const { return newThisIteration_; }
    int getFoundThisIteration() const { return foundThisIteration_; }
    int getChancesLeft() const { return chancesLeft_; }
    bool isHidden() const { return hidden_; }
    bool isEnding() const { return ending_; }
    bool areTouchesOn() const { return touchListener_ && touchListener_->isEnabled(); }
    int getFocus() const { return focus_; }
    engine::Layer* getPanel() const { return panel_.get(); }
    ChancesBox* getChancesBox() const { return chancesBox_.get(); }
    HandPointer* getHand() const { return hand_.get(); }
    engine::Vec2 getPilePoint() const { return pile_; }
    engine::Size getCell() const { return cell_; }
    const LevelRow& getConfig() const { return config_; }
    // The level's scale, or less where a cell is too low for it.
    float getPhotoScale() const { return photoScale_; }
    // The photo's centre on the screen.
    engine::Vec2 screenPointOf(const TouchablePhoto& photo) const;

protected:
    void onNextIteration() override;
    // Study: the bottom-right button once the deal is done (a touch anywhere
    // in a self-administered study). A test round: the next new photo still
    // to find, once it lies face-up, open for what is left of the 20 s.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    void choose(TouchablePhoto* photo);
    void focusOn(int index);
    void moveFocus(int dx, int dy);
    void endRound(float nextDelay);
    // Photos that can join the table as new: the deck, then those taken off
    // the table in earlier rounds when the deck runs short.
    int newPhotosAvailable() const;
    engine::Ref<TouchablePhoto> drawNewPhoto();
    void endForThinFile(const char* why);
    bool inStudy() const { return currentIteration == 1; }

    LevelRow config_{};
    float photoScale_ = 1;
    std::vector<engine::Ref<TouchablePhoto>> deck_;
    std::vector<engine::Ref<TouchablePhoto>> table_;
    std::vector<engine::Ref<TouchablePhoto>> removed_;
    engine::Vec2 pile_;
    engine::Size cell_;
    engine::Ref<engine::Layer> panel_;
    engine::Ref<ChancesBox> chancesBox_;
    engine::Ref<HandPointer> hand_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
    int newThisIteration_ = 0;
    int foundThisIteration_ = 0;
    int chancesLeft_ = 0;
    bool hidden_ = false;
    // The round has ended (all found, chances used, the button, the time):
    // nothing may end it again, and the time limit no longer counts.
    bool ending_ = false;
    bool dealt_ = false;
    int focus_ = -1;
};

} // namespace exercises
