#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/memory/Memory18Tables.h"
#include "exercises/memory/TouchableLabel.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// The missing symbol of a row. A row of digits, letters or both shows for a
// moment; then it comes back with one place blank ("_"), mirrored at the
// highest levels, and the user touches the symbol that stood there among a
// few candidates. A trial ends with a choice, the bottom-right button or the
// time; three trials. Memory exercises 16, 17 and 18, reported as 48.
class Memory18Test : public framework::GenericTest {
public:
    static constexpr float kChoiceSeconds = 1;
    static constexpr float kAudio2Poll = 0.5f;
    // The "_" of the empty place, a child of the place's node.
    static constexpr int kBlankTag = 77;

    // The symbols: "0" to "9", then the letters of the host's alphabet.
    static std::vector<std::string> symbolTable();
    // How many symbols of the table a level draws from: the digits alone,
    // or the digits and the letters.
    static int poolSize(const MissingSymbolLevel& level, int tableSize);
    // A row of distinct symbols of the level's kind over a table of `pool`
    // symbols; in a mixed row never three letters running. Every draw from
    // the director's generator.
    static std::vector<int> drawRow(const MissingSymbolLevel& level, int pool);
    // The candidates for the blank at `blank`: its symbol and others that
    // are neither in the row nor repeated, shuffled.
    static std::vector<int> drawCandidates(const MissingSymbolLevel& level, int pool, const std::vector<int>& row, int blank);

    Memory18Test();
    ~Memory18Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void textoInicial();
    void initElements();
    void ocultarObjetos();
    void finishPresentationPhase();
    void runAudio2();
    void waitAudio2(float dt);
    void eleccion();
    void menuItemPressedCallback(engine::Node* item);
    void contOmision();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const MissingSymbolLevel& getLevel() const { return *level_; }
    const std::vector<std::string>& getTable() const { return table_; }
    const std::vector<int>& getRow() const { return row_; }
    int getBlank() const { return blank_; }
    int getBlankSymbol() const { return blankSymbol_; }
    const std::vector<engine::Ref<TouchableLabel>>& getCandidates() const { return candidates_; }
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getCandidateItems() const { return candidateItems_; }
    const std::vector<engine::Ref<engine::Node>>& getRowNodes() const { return rowNodes_; }
    engine::Menu* getMenu() const { return menu_.get(); }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    int getFocusIndex() const { return focus_; }
    bool isWaitingForTouch() const { return waitingForTouch_; }
    bool isChoiceOpen() const { return choiceOpen_; }
    float getShowTime() const { return showTime_; }
    float getPresentationTime() const { return presentationTime_; }
    float getSecondInstructionTime() const { return secondInstructionTime_; }
    // Where the row's place j stands on the screen, as first shown.
    engine::Vec2 rowPosition(int j) const;
    float rowScale() const;
    engine::Vec2 candidatePosition(int i, int count, float width) const;

protected:
    void onNextIteration() override;
    // While the candidates are open: a tap on the missing symbol.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kPresentationKey = "endOfPresentation";
    static constexpr const char* kAudio2Key = "waitAudio2";
    static constexpr const char* kChoiceKey = "afterChoice";

    std::string key(const char* stem) const;
    void showRow(int blank);
    void endChoice();
    void focusCandidate(int i);

    const MissingSymbolLevel* level_ = nullptr;
    std::vector<std::string> table_;
    float showTime_ = 0;
    std::vector<int> row_;
    int blank_ = -1;
    int blankSymbol_ = -1;
    std::vector<engine::Ref<TouchableLabel>> candidates_;
    std::vector<engine::Ref<engine::MenuItemSprite>> candidateItems_;
    std::vector<engine::Ref<engine::Node>> rowNodes_;
    int focus_ = -1;
    bool waitingForTouch_ = false;
    // From the start of a trial until its end is decided; a trial ends once.
    bool trialLive_ = false;
    bool choiceOpen_ = false;
    float presentationTime_ = 0;
    float secondInstructionTime_ = 0;

    engine::Ref<engine::Menu> menu_;
    engine::Ref<framework::Scale9Fake> focusFrame_;
};

} // namespace exercises
