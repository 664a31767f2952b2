#pragma once

#include <string>
#include <vector>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "exercises/longterm/Card.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// One row of the card pairs' level table.
struct CardPairsLevel {
    int columns;
    int rows;
    float cardScale;
    float wrongPairDelay;  // s a wrong pair stays face up
    float avaibleTime;     // s
};

inline constexpr CardPairsLevel kCardPairsLevels[10] = {
    // cols rows scale delay time
    {3, 2, 1.5f, 3.0f, 300},
    {4, 2, 1.5f, 3.0f, 300},
    {5, 2, 1.3f, 2.0f, 200},
    {4, 3, 1.3f, 2.0f, 200},
    {4, 4, 1.0f, 1.0f, 150},
    {5, 4, 1.0f, 1.0f, 150},
    {5, 4, 1.0f, 1.0f, 120},
    {5, 4, 1.0f, 1.0f, 120},
    {6, 4, 1.0f, 0.5f, 100},
    {6, 5, 0.85f, 0.5f, 100},
};

inline constexpr int kFlagsDeck = 1000;
inline constexpr int kPortraitsDeck = 1001;
inline constexpr int kDeckSize = 15;
// The index in a deck is the pair id.
inline constexpr const char* FLAGS_DECK[kDeckSize] = {
    "espana.png", "alemania.png", "francia.png", "italia.png",   "grecia.png",
    "eeuu.png",   "canada.png",   "brasil.png",  "rusia.png",    "japon.png",
    "portugal.png", "reino_unido.png", "irlanda.png", "mexico.png", "argentina.png",
};
inline constexpr const char* PORTRAITS_DECK[kDeckSize] = {
    "papa_noel.png", "mago.png",      "hada.png",     "vampiro.png", "sirena.png",
    "elfo.png",      "genio.png",     "zombi.png",    "superheroe.png", "ninja.png",
    "principe.png",  "princesa.png",  "trol.png",     "angel.png",   "payaso.png",
};

// The pairs game of flags or portraits: face-down cards in a grid, two
// turned at a time; a pair of the same picture stays face up. A wrong pair
// costs a fail only when one of its cards had been seen before. A looping
// demonstration runs until the first touch or key. The game ends when every
// pair is found (1 s later), with the bottom-right button, or at the time
// limit. Bars at the sides fill with the pairs found and the fails. By touch,
// or with the arrows and Enter. Serves long-term memory numbers 1 and 3 and
// reports exercise 50.
class MemoryLT1 : public framework::GenericTest {
public:
    static constexpr int kMaxCountedFails = 10;
    static constexpr float kCardGap = 10;
    static constexpr int kTutorialCardTags[2] = {5000, 5001};
    static constexpr float kLastPairSeconds = 1.0f;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void runTutorial();
    void mostrarHit();
    void finishTuto();
    bool onTouchBeganTuto(engine::Touch* touch, engine::Event* event);
    void fillCardsArray();
    void generateBoard();
    void setCardTouched(Card* card);
    void setCardTouched01(Card* card);
    void setCardTouched02(Card* card);
    void loadPBarHits();
    void loadPBarFails();
    void updatePBarHits();
    void updatePBarFails();
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);
    // The card-touch handler: claims a touch on a face-down card while
    // touches count, and turns it.
    bool onCardTouched(Card* card, engine::Touch* touch);

    // --- what tests look at -------------------------------------------------
    const CardPairsLevel& getLevel() const { return level_; }
    int getPairs() const { return pairs_; }
    int getDeckKind() const { return deckKind_; }
    const char* const* getDeck() const { return deckKind_ == kPortraitsDeck ? PORTRAITS_DECK : FLAGS_DECK; }
    const std::vector<int>& getLayout() const { return layout_; }
    // The cards in card order: k = column × rows + row.
    const std::vector<engine::Ref<Card>>& getCards() const { return cards_; }
    engine::Vec2 getCardWorldPosition(int k) const;
    // The scale the cards are shown at: the level's, smaller where the screen
    // is too low for the grid.
    float getCardScale() const { return cardScale_; }
    int getPairsLeft() const { return pairsLeft_; }
    bool isTouchEnabled() const { return touchEnabled_; }
    Card* getFirstCard() const { return firstCard_.get(); }
    Card* getSecondCard() const { return secondCard_.get(); }
    float getHitsProgress() const { return hitsProgress_; }
    float getFailsProgress() const { return failsProgress_; }
    engine::ProgressTimer* getHitsBar() const { return hitsBar_.get(); }
    engine::ProgressTimer* getFailsBar() const { return failsBar_.get(); }
    engine::Sprite* getHitsBorder() const { return hitsBorder_.get(); }
    engine::Sprite* getFailsBorder() const { return failsBorder_.get(); }
    engine::Node* getBoard() const { return board_.get(); }
    int getFocusIndex() const { return focusIndex_; }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    bool isTutorialRunning() const { return tutorialRunning_; }
    int getTutorialRuns() const { return tutorialRuns_; }
    const std::vector<engine::Ref<engine::Node>>& getTutorialNodes() const { return tutorialNodes_; }
    engine::Sprite* getHand() const { return hand_.get(); }
    bool isBoardShown() const { return boardShown_; }

protected:
    void onNextIteration() override;
    // A player who forgets nothing: a pair already seen when it knows one,
    // else a card not yet seen, and the partner of a turned card once seen.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr const char* kFlipBackKey = "flipBack";
    static constexpr const char* kPraiseKey = "positiveSound";
    static constexpr const char* kLastPairKey = "lastPair";
    static constexpr float kKeyLockSeconds = 0.1f;
    static constexpr float kMargin = 10;

    void clearTutorial();
    void placeCards();
    void moveFocus(engine::KeyCode key);
    void showFocus();
    void setBottomButtonVisible(bool visible);
    // The card the perfect player turns now, or -1.
    int cardToTurn() const;
    bool canTurn(const Card& card) const;
    static void setInputEnabled(bool on);
    engine::Ref<engine::Sprite> makeBar(const char* border, float x, engine::Ref<engine::ProgressTimer>& bar);

    CardPairsLevel level_{};
    int pairs_ = 0;
    int deckKind_ = kFlagsDeck;
    std::vector<int> layout_;
    std::vector<engine::Ref<Card>> cards_;
    float cardScale_ = 1;
    int pairsLeft_ = 0;
    engine::Ref<Card> firstCard_, secondCard_;
    bool touchEnabled_ = true;
    float hitsProgress_ = 0, failsProgress_ = 0;
    engine::Ref<engine::Node> board_;
    engine::Ref<engine::Sprite> hitsBorder_, failsBorder_;
    engine::Ref<engine::ProgressTimer> hitsBar_, failsBar_;
    int focusIndex_ = -1;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    engine::Ref<engine::EventListenerKeyboard> keyListener_;
    engine::Ref<engine::EventListenerTouchOneByOne> tutoListener_;
    std::vector<engine::Ref<engine::Node>> tutorialNodes_;
    engine::Ref<engine::Sprite> hand_, hitMark_;
    bool tutorialRunning_ = false;
    int tutorialRuns_ = 0;
    bool boardShown_ = false;
};

} // namespace exercises
