#pragma once

#include "engine/Action.h"
#include "engine/Event.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"
#include "exercises/perception/TouchableVehicle.h"
#include "framework/GenericTest.h"

namespace exercises {

// Which vehicle signalled longer: on a road a lorry and a car come forward
// one after the other, and each gives a signal when it arrives, one by its
// horn and the other by a light. One signal lasts 5 s, the other a little
// less (the difference shrinks with the level); then the user touches the
// vehicle whose signal lasted longer (left arrow the lorry, right arrow the
// car). Perception number 4, exercise ID 15.
class Perception4Test : public framework::GenericTest {
public:
    static constexpr int kTestId = 15;
    static constexpr float kLongSignal = 5.0f;  // T, at every level
    static constexpr float kApproach = 2.0f;
    static constexpr float kFeedbackDelay = 0.5f;
    static constexpr float kQuestionPoll = 0.5f;
    static constexpr float kStartScale = 0.2f;
    static constexpr float kTruckGrowth = 15, kCarGrowth = 12;
    static constexpr engine::Vec2 kTruckStart{920, 680}, kCarStart{1000, 680};
    static constexpr engine::Vec2 kTruckEnd{600, 450}, kCarEnd{1350, 370};
    static constexpr float kLightScale = 3.5f;
    // How far below its end point each vehicle's light shines. The lorry's
    // 200 would put it on the road under our lorry picture (it spans about
    // 170 either side of its centre at its scale): 85 puts it on the lorry's
    // lower body, where the car's 30 puts the car's.
    static constexpr float kTruckLightDrop = 85, kCarLightDrop = 30;
    // The draws: which vehicle signals longer and which comes first.
    enum VehicleDraw { kTruck = 1, kCar = 2 };
    // The kind: which vehicle sounds its horn (the other flashes the light).
    enum KindDraw { kTruckHorns = 1, kCarHorns = 2 };

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    // A pause during a signal holds it: the horn and the light too.
    void menuPauseCallback(engine::Node* sender) override;

    void textoInicial();
    void initElements();
    void runPerception();
    void runLight(TouchableVehicle* vehicle);
    void apagarLuces();
    void runClaxon(TouchableVehicle* vehicle);
    void apagarClaxon();
    void eleccion();
    void runAudio2();
    void waitAudio2(float dt);
    void startResponsePhase();
    void manageResponse(bool right);
    void contOmision();
    void deleteChilds();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    // p, the short signal.
    float getShortSignal() const { return shortSignal_; }
    float getAnswerTime() const { return answerTime_; }
    int getLongerVehicle() const { return longer_; }
    int getKind() const { return kind_; }
    int getOrder() const { return order_; }
    TouchableVehicle* getTruck() const { return truck_.get(); }
    TouchableVehicle* getCar() const { return car_.get(); }
    engine::Sprite* getLight() const { return light_.get(); }
    engine::Sprite* getRoad() const { return road_.get(); }
    float getQuestionVoiceTime() const { return questionVoiceTime_; }
    // From a trial's first approach until its question.
    bool isPresenting() const { return presentation_ != nullptr; }
    // From the question (after its voice) until an answer, the button or the end of the answer time.
    bool isAnswerOpen() const { return touchListener_ && touchListener_->isEnabled(); }
    // The vehicle a touch at `p` chooses: of those whose picture it lands on,
    // the one whose centre is nearer; null when it lands on neither.
    TouchableVehicle* vehicleAt(engine::Vec2 p) const;

protected:
    void onNextIteration() override;
    // The vehicle that signalled longer, while answers are taken.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    engine::Ref<engine::Action> presentationSequence();
    TouchableVehicle* vehicleOf(int draw) const;
    float signalOf(const TouchableVehicle* vehicle) const;

    float shortSignal_ = 0;
    float answerTime_ = 0;
    int longer_ = 0, kind_ = 0, order_ = 0;
    float questionVoiceTime_ = 0;
    // The signal on: the vehicle sounding its horn (null: none), the light lit.
    TouchableVehicle* horning_ = nullptr;
    bool lit_ = false;
    engine::Ref<engine::Sprite> road_;
    engine::Ref<TouchableVehicle> truck_, car_;
    engine::Ref<engine::Sprite> light_;
    engine::Ref<engine::Action> presentation_;
    engine::Ref<engine::Action> answerTimeAction_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
};

} // namespace exercises
