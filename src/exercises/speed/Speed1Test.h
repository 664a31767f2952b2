#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/GenericTest.h"

namespace exercises {

// Approaching vehicles: in each trial one vehicle drives up the road towards
// the user, growing as it comes, and the user decides as fast as possible
// whether it is a car: "yes" (left button, left arrow) for a car, "no" (right
// button, right arrow) for any other vehicle. A trial without an answer in
// time is an omission. The approach and the time to answer shrink with the
// level.
class Speed1Test : public framework::GenericTest {
public:
    static constexpr float kLeadIn = 2.0f;         // vehicles hidden, answers dimmed
    static constexpr float kOmissionPause = 0.5f;  // after a missed trial
    static constexpr float kStartY = 680, kEndY = 450;
    static constexpr float kStartScale = 0.5f;
    static constexpr unsigned char kDimmed = 100;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;

    void initElements();
    void runPrueba();
    void eleccion();
    void contOmision();
    void menuPushYes(engine::Node* sender);
    void menuPushNo(engine::Node* sender);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    float getApproachTime() const { return approachTime_; }
    float getExtraTime() const { return extraTime_; }
    // How long a trial stays open for an answer.
    float getAnswerWindow() const { return approachTime_ + extraTime_; }
    bool isCar() const { return isCar_; }
    int getTrialKind() const { return trialKind_; }
    // The vehicle of the current trial, or null in the lead-in.
    engine::Sprite* getCurrentVehicle() const { return current_.get(); }
    const std::vector<engine::Ref<engine::Sprite>>& getVehicles() const { return vehicles_; }
    engine::Menu* getAnswerMenu() const { return answerMenu_.get(); }
    engine::MenuItemSprite* getYesButton() const { return yesButton_.get(); }
    engine::MenuItemSprite* getNoButton() const { return noButton_.get(); }
    engine::Sprite* getRoad() const { return road_.get(); }
    // True from the vehicle's start until an answer or the omission.
    bool isAnswerOpen() const { return answerMenu_ && answerMenu_->isEnabled(); }

protected:
    void onNextIteration() override;
    // The button of the right decision while the trial is open.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    void answer(bool saidCar, engine::MenuItemSprite* button);
    void setAnswerMenuOpen(bool open);
    engine::Sprite* vehicleNamed(const char* frame) const;

    float approachTime_ = 0;
    float extraTime_ = 0;
    int trialKind_ = 0;
    int vehicleDraw_ = 0;
    bool isCar_ = false;
    engine::Ref<engine::Sprite> road_;
    std::vector<engine::Ref<engine::Sprite>> vehicles_;
    engine::Ref<engine::Sprite> current_;
    engine::Ref<engine::Menu> answerMenu_;
    engine::Ref<engine::MenuItemSprite> yesButton_, noButton_;
    // Built once and run every trial; the move is built per trial.
    engine::Ref<engine::Action> omissionSequence_;
    engine::Ref<engine::Action> growSequence_;
    engine::Ref<engine::Action> moveAction_;
};

} // namespace exercises
