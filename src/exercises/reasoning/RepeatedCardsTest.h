#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "exercises/reasoning/DirectionalFocus.h"
#include "exercises/reasoning/ReasoningTest.h"
#include "exercises/reasoning/RepeatedCard.h"
#include "exercises/reasoning/RepeatedCardsTables.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// The board of face-up cards shared by the letter, picture, number and word
// exercises: most items are shown once, a few two to four times, and the
// user touches every card whose item is repeated (or walks a blue frame over
// the cards with the arrows and presses Enter). Each touch is scored at once.
// A board ends when every repeated card is found, the chances (errors
// allowed) run out, its time is over or the bottom-right button gives it up;
// the repeated cards not found are then shown, and the board takes no more
// answers until the next one is up.
class RepeatedCardsTest : public ReasoningTest {
public:
    static constexpr float kShowDelay = 2.0f;
    static constexpr float kAllFoundSeconds = 1.0f;
    static constexpr float kRevealSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSelfAdministeredFactor = 30;
    static constexpr float kColumnGap = 10;
    // The most cards a board holds.
    static constexpr int kMostCards = 24;

    enum class Board { Dealing, Live, Over };

    // The values of a board, card by card (a letter's place in the alphabet,
    // a pool index or the number itself), and its targets with their copies.
    struct Deal {
        std::vector<int> values;
        std::vector<int> targets;
        std::vector<int> copies;
        int onBoard = 0;
    };

    bool init() override;
    void loadConfig() override;
    void timer(float dt) override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

    void loadTestData();
    void fillArray();
    void generateBoard();
    void showCards();
    void manageResponse(RepeatedCard* card);
    void showRightAnswers();

    // `cards` pairwise different values of `values` (both ends included),
    // then `targets` of them shown `copies` times each over cards of other
    // values. Empty when the range holds fewer values than cards, or there
    // are not enough unique cards for the copies: such a board cannot be
    // dealt.
    static Deal deal(int cards, Span values, int targets, Span copies);
    // Where card `index` of a C × R board lies: numbered by column from the
    // rightmost leftwards, top to bottom within a column.
    static engine::Vec2 cardPosition(int index, int columns, int rows, engine::Size cell, float blockGap,
                                     float rowGap, float boardWidth, float screenHeight);
    // Where a key takes the focus over a C × R board (-1 for none), or
    // DirectionalFocus::kToContinue.
    static int keyMove(int columns, int rows, int focus, DirectionalFocus::Move move);
    // The distinct names of a catalogue, in file order, without the names
    // skipped.
    static std::vector<std::string> poolOf(const std::string& file, std::span<const char* const> skipCategories,
                                           std::span<const char* const> skipNames);

    // --- what tests look at -------------------------------------------------
    const RepeatedCardsMember& getMember() const { return member_; }
    const CardsLevel& getLevel() const { return *level_; }
    const Deal& getDeal() const { return deal_; }
    const std::vector<RepeatedCard*>& getCards() const { return cards_; }
    const std::vector<std::string>& getPool() const { return pool_; }
    const std::string& getLetters() const { return letters_; }
    Board getBoard() const { return board_; }
    bool isBoardLive() const { return board_ == Board::Live; }
    bool canDeal() const { return canDeal_; }
    int getFound() const { return found_; }
    int getErrors() const { return errors_; }
    bool isTimedOut() const { return timedOut_; }
    int getFocusIndex() const { return focusIndex_; }
    float getCardScale() const { return cardScale_; }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    engine::Label* getCounterLabel() const { return counter_.get(); }
    framework::Scale9Fake* getChancesBox() const { return box_.get(); }
    engine::Node* getBoardPanel() const { return boardPanel_.get(); }
    engine::Node* getSidePanel() const { return sidePanel_.get(); }
    engine::Vec2 cardWorldPosition(int index) const;
    // What card `index` shows: the letter, the name or the number.
    std::string itemOf(int index) const;

protected:
    explicit RepeatedCardsTest(const RepeatedCardsMember& member) : member_(member) {}
    void onNextIteration() override;
    // A tap on the first repeated card not yet found, while the board is up.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kShowCardsKey = "showCards";
    static constexpr const char* kNextKey = "nextIteration";
    static constexpr const char* kNoBoardKey = "noBoard";

    std::string key(const char* suffix) const { return std::string(member_.keyPrefix) + suffix; }
    void buildSidePanel();
    engine::Ref<engine::Node> makeCard(int value, RepeatedCard*& card) const;
    engine::Size referenceCell() const;
    float fittingScale(engine::Size reference) const;
    Span valueRange() const;
    // The board takes no more answers; the buttons go.
    void closeBoard();
    void focusCard(int index);

    const RepeatedCardsMember& member_;
    const CardsLevel* level_ = &kCardLetterPictureLevels[0];
    std::string letters_;
    std::vector<std::string> pool_;
    bool canDeal_ = true;
    Deal deal_;
    std::vector<engine::Ref<engine::Node>> cardNodes_;
    std::vector<RepeatedCard*> cards_;
    Board board_ = Board::Dealing;
    int found_ = 0, errors_ = 0;
    bool timedOut_ = false;
    int focusIndex_ = -1;
    float cardScale_ = 1;
    engine::Size cell_;
    engine::Ref<engine::Node> boardPanel_;
    engine::Ref<engine::Node> sidePanel_;
    engine::Ref<framework::Scale9Fake> box_;
    engine::Ref<engine::Label> counter_;
    engine::Ref<framework::Scale9Fake> focusFrame_;
};

} // namespace exercises
