#pragma once

#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/memory/Memory9Tables.h"
#include "exercises/memory/ShapeCard.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Shape card N-back. Cards with a coloured shape are dealt one by one into a
// row; the newest lies face up, the older ones face down. From card N + 1 on
// the user answers "yes" or "no": does the new card show the same shape as
// the card dealt N places before it? A touch elsewhere while a question is
// open, or no answer in time, is an omission. Memory exercises 7, 8 and 9,
// reported as exercise 39.
class Memory9Test : public framework::GenericTest {
public:
    static constexpr int kYesTag = 1001, kNoTag = 1002;
    static constexpr float kFeedbackSeconds = 2;
    static constexpr float kDealSeconds = 0.5f;

    // One card of a draw: its shape and whether the card N places later
    // repeats it.
    struct CardDraw {
        int shape;
        bool isCorrect;
    };
    struct Deal {
        int colour;
        std::vector<CardDraw> cards;
    };
    // The cards of a level (every draw from the director's generator).
    static Deal drawCards(const NBackLevel& level);

    Memory9Test();
    ~Memory9Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;

    void generateCards();
    void initElements();
    void posElements();
    void nextCard();
    void enableTouch();
    void enableMenu();
    void showSolution();
    void manageResponse(bool correct);
    void menuPushYes(engine::Node* sender);
    void menuPushNo(engine::Node* sender);
    void updateBar();
    void loadPBarHits();
    void loadPBarFails();
    void loadSelfAdministeredInfo();
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    bool onScreenTouched(engine::Touch* touch, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const NBackLevel& getLevel() const { return *level_; }
    const std::vector<engine::Ref<ShapeCard>>& getCards() const { return cards_; }
    int getCardColour() const { return colour_; }
    int getDealt() const { return dealt_; }
    bool isWaitingForAnswer() const { return waiting_; }
    bool isScreenTouchEnabled() const { return screenListener_ && screenListener_->isEnabled(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getYesButton() const { return yes_.get(); }
    engine::MenuItemSprite* getNoButton() const { return no_.get(); }
    engine::Node* getCardArea() const { return cardArea_.get(); }
    engine::Node* getTip() const { return tip_.get(); }
    engine::Label* getTipLabel() const { return tipLabel_.get(); }
    framework::Scale9Fake* getTipBox() const { return tipBox_.get(); }
    engine::Sprite* getHand() const { return hand_.get(); }
    engine::Label* getHint() const { return hint_.get(); }
    engine::ProgressTimer* getHitsBar() const { return hitsBar_.get(); }
    engine::ProgressTimer* getFailsBar() const { return failsBar_.get(); }
    // Where a node's centre is on the screen.
    static engine::Vec2 worldCentre(const engine::Node* node);
    // Where slot i of the row is, in the card area (0: the newest card).
    engine::Vec2 slotPosition(int i) const;
    // The card the open question asks about (N places before the newest).
    ShapeCard* askedCard() const;

protected:
    void onNextIteration() override;
    // While a question is open: a tap on "yes" or "no", whichever is right.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kDealKey = "nextCard";
    static constexpr const char* kOpenKey = "openCard";
    static constexpr const char* kAdvanceKey = "nextAfterFeedback";
    static constexpr const char* kKeyLockKey = "activateKeyListener";

    void setMenuShown(bool enabled);
    void setTip(const char* key, engine::Color3B colour);
    void endCard();
    void omission(bool timeOut);
    void sendCardAway(ShapeCard* card, bool toBars, float delay);
    void pulse(engine::MenuItemSprite* button);
    engine::Ref<engine::MenuItemSprite> makeAnswerButton(const char* textKey, engine::Color3B normal,
                                                          engine::Color3B pressed, int tag,
                                                          engine::MenuItem::Callback callback);
    engine::Ref<engine::ProgressTimer> makeBar(const char* border, float x);
    engine::Size slotSize() const;

    const NBackLevel* level_ = nullptr;
    float responseTime_ = kNBackResponseTime;
    int colour_ = 0;
    std::vector<engine::Ref<ShapeCard>> cards_;
    int dealt_ = 0;
    bool waiting_ = false;
    // The card's end is set (an answer or an omission): its one advance is
    // scheduled, and the time limit no longer applies to it.
    bool cardEnded_ = false;

    engine::Ref<engine::EventListenerTouchOneByOne> screenListener_;
    engine::Ref<engine::Node> cardArea_;
    engine::Ref<engine::Node> tip_;
    engine::Ref<framework::Scale9Fake> tipBox_;
    engine::Ref<engine::Label> tipLabel_;
    engine::Ref<engine::Sprite> hand_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::MenuItemSprite> yes_, no_;
    engine::Ref<engine::ProgressTimer> hitsBar_, failsBar_;
    engine::Ref<engine::Label> hint_;
    float barsTop_ = 0;  // on the screen
};

} // namespace exercises
