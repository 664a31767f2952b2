#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/executive/FacesData.h"
#include "exercises/memory/Memory19Tables.h"
#include "exercises/memory/TouchableFace.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Face and attribute recall: a few faces are shown with a caption each (a
// name, or at the mixed levels an age or a job), turn over and gather on the
// left; one turns back without its caption and the user picks that caption
// from a column of candidates on the right, within the answer window.
class Memory19Test : public framework::GenericTest {
public:
    // What one trial shows and asks, drawn from the face table.
    struct Trial {
        FaceQuestion kind = FaceQuestion::Name;
        int target = 0;
        std::vector<std::string> photos;      // one per face shown
        std::vector<std::string> captions;    // one per face shown
        std::vector<std::string> candidates;  // in the column's order, bottom first
        std::string correct;
    };

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void waitAudioInstructions(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void loadTestData();
    void textoInicial();
    void initElements();
    void hideElements();
    void showFace();
    void runAudio2();
    void waitAudio2(float dt);
    void waitVarAudioInstructions(float dt);
    void eleccion();
    void menuItemPressedCallback(engine::Node* item);
    void contOmision();
    void ocultarObjetos();
    void finishPresentationPhase();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener();

    static const FaceRecallLevel& levelRow(int level);
    // A trial of `kind` drawn among the records that keep it sound: no
    // photo or caption twice, age candidates distinct, above 0 and within
    // age − 5 .. age + 4. A question the table cannot ask (an age too low
    // for enough candidates, too few distinct jobs or ages) asks for the
    // name; nothing when even that cannot be filled.
    static std::optional<Trial> drawTrial(const std::vector<FacesData::Face>& table, const FaceRecallLevel& level,
                                          FaceQuestion kind, int target);
    // The caption of a record for a kind, as the host says it.
    static std::string captionOf(const FacesData::Face& face, FaceQuestion kind);

    // --- what tests look at -------------------------------------------------
    const std::vector<FacesData::Face>& getTable() const { return table_; }
    const Trial& getTrial() const { return trial_; }
    const std::vector<engine::Ref<TouchableFace>>& getFaces() const { return faces_; }
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getItems() const { return items_; }
    const std::vector<engine::Ref<engine::Label>>& getLabels() const { return labels_; }
    engine::Menu* getMenu() const { return menu_.get(); }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    int getFocus() const { return focus_; }
    bool isWaitingForTouch() const { return waitingForTouch_; }
    bool isAnswerOpen() const;
    float getPresentationTotal() const { return presentationTotal_; }
    float getQuestionVoiceTime() const { return questionVoiceTime_; }
    const FaceRecallLevel& getConfig() const { return *level_; }
    // The box (tag 1000) of a candidate item.
    static framework::Scale9Fake* boxOf(const engine::MenuItemSprite* item);

    static constexpr int kBoxTag = 1000;
    static constexpr engine::Color3B kBoxColour{95, 100, 117};
    static constexpr engine::Color3B kRightColour{70, 123, 64};
    static constexpr engine::Color3B kWrongColour{174, 48, 71};

protected:
    void onNextIteration() override;
    // The correct candidate while the menu takes answers, open for what is
    // left of the window; a touch on the faces while a self-administered
    // presentation waits for one.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    void startQuestion(float delay);
    void focusCandidate(int f);
    void endForThinTable();
    engine::MenuItemSprite* correctItem() const;
    void closeAnswers();
    // After a choice or a pass: the column's tints for a second, then the next trial.
    void nextAfterFeedback();

    const FaceRecallLevel* level_ = &kFaceRecallLevels[0];
    std::vector<FacesData::Face> table_;
    Trial trial_;
    std::vector<engine::Ref<TouchableFace>> faces_;
    std::vector<engine::Ref<engine::MenuItemSprite>> items_;
    std::vector<engine::Ref<engine::Label>> labels_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::Layer> faceArea_;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    engine::Size firstFace_;
    float presentation_ = 0;
    float window_ = 0;
    float presentationTotal_ = 0;
    float questionVoiceTime_ = 0;
    float windowStart_ = 0;
    int focus_ = -1;
    bool waitingForTouch_ = false;
};

} // namespace exercises
