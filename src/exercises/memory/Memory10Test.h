#pragma once

#include <optional>
#include <vector>

#include "engine/Action.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "exercises/memory/Memory10Tables.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Spatial N-back. A blue square shows in one cell of a grid after another;
// the user touches the screen (or presses Enter) whenever it stands in the
// same cell as N squares before. A tutorial picture waits for a touch first.
// One block; it ends after its last square, or early by the bottom-right
// button. Memory exercise 10, exercise 40.
class Memory10Test : public framework::GenericTest {
public:
    struct Cell {
        int column = 0, row = 0;
        bool operator==(const Cell&) const = default;
    };
    // The cells of one block (every draw from the director's generator):
    // exactly `targets` of the squares after the first N repeat the cell N
    // before them, and every other square avoids all N cells before it.
    static std::vector<Cell> drawPositions(const GridNBackLevel& level);

    Memory10Test();
    ~Memory10Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void waitAudioInstructions(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;
    bool endsByItself() const override;

    void runTutorial();
    void onTouchBeganTuto();
    void generatePositions();
    // The centre of a cell in the grid's space.
    engine::Vec2 calculateRealPosition(Cell cell) const;
    void showInformationLayer();
    void hideInformationLayer();
    void launchTest();
    void tick(float dt);
    void manageTouch();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const GridNBackLevel& getLevel() const { return *level_; }
    const std::vector<Cell>& getPositions() const { return positions_; }
    int getIndex() const { return index_; }
    bool isTutorial() const { return tutorial_; }
    // A square is on the grid and can be answered.
    bool isSquareShown() const { return shown_; }
    bool isAnswered() const { return answered_; }
    bool isBlockRunning() const { return running_; }
    // Whether appearance i stands in the cell of appearance i − N.
    bool isTarget(int i) const;
    float getReactionTimeSum() const { return reactionSum_; }
    engine::Node* getGrid() const { return grid_.get(); }
    framework::Scale9Fake* getSquare() const { return square_.get(); }
    engine::Sprite* getTutorialPicture() const { return tutorialPicture_.get(); }
    const engine::Action* getAppearAction() const { return appear_.get(); }
    // Where the square's centre is on the screen.
    engine::Vec2 squareWorldPosition() const;

protected:
    void onNextIteration() override;
    // While a target square shows and is not answered: a tap on it.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kTickKey = "tick";
    static constexpr const char* kInterludeKey = "hideInformationLayer";
    static constexpr const char* kLaunchKey = "launchTest";
    static constexpr const char* kSecondVoiceKey = "waitSecondVoice";
    static constexpr const char* kKeyLockKey = "activateKeyListener";

    void layOutTutorial();
    void showSquareAt(int index);
    void stopBlock();
    void endBlock();

    const GridNBackLevel* level_ = nullptr;
    std::vector<Cell> positions_;
    int index_ = 0;
    float elapsed_ = 0;
    bool hidden_ = false;
    bool answered_ = false;
    bool shown_ = false;
    bool running_ = false;
    float reactionSum_ = 0;
    bool tutorial_ = false;

    engine::Ref<engine::Node> grid_;
    engine::Ref<framework::Scale9Fake> square_;
    engine::Ref<engine::Sprite> tutorialPicture_;
    engine::Ref<engine::Label> feedback_;
    engine::Ref<engine::Action> appear_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
    engine::Size cellSize_;
};

} // namespace exercises
