#pragma once

#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "exercises/speed/ExteriorCircle.h"
#include "framework/GenericTest.h"
#include "framework/KeyFocus.h"

namespace exercises {

// The matching picture: a row of eight circles under the title bar and a
// large circle at the bottom. In each trial an object appears in the large
// circle and pictures in some of the eight, one of them the same object; the
// user touches that circle as fast as possible (or picks it with the arrows
// and Enter). A trial ends with the first answer or when its time is up.
class Speed4Test : public framework::GenericTest {
public:
    static constexpr int kTestId = 75;
    static constexpr int kCircles = 8;
    // The names are pooled up to this many; draws are taken modulo kDrawRange.
    static constexpr size_t kMaxNames = 144;
    static constexpr int kDrawRange = 143;
    static constexpr float kShowDelay = 0.5f;  // the circles stay empty this long
    static constexpr const char* kCatalogueFile = "ObjectsWithWords1.json";

    bool init() override;
    void loadConfig() override;
    void generateResults() override;

    void loadTestData();
    void initElements();
    void showImages();
    void onCircleChecked(ExteriorCircle* circle);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const std::vector<std::string>& getNames() const { return names_; }
    const std::vector<engine::Ref<ExteriorCircle>>& getCircles() const { return circles_; }
    engine::Sprite* getCenterCircle() const { return centerCircle_.get(); }
    engine::Sprite* getCenterPicture() const { return centerPicture_.get(); }
    // The name shown in the large circle this trial, empty without names.
    const std::string& getTargetName() const { return targetName_; }
    // The name in each circle this trial, empty for an empty circle.
    const std::vector<std::string>& getCircleNames() const { return circleNames_; }
    int getPictures() const { return pictures_; }
    float getResponseTime() const { return responseTime_; }
    bool isAnswered() const { return answered_; }
    bool areImagesShown() const { return imagesShown_; }
    float getTimeBeforeFirstTrial() const { return timeBeforeFirst_; }
    // The circles take an answer now.
    bool isAnswerOpen() const { return imagesShown_ && !answered_ && !isFinished(); }
    // The arrows' focus over the row; place i is circle i.
    const framework::KeyFocus& getKeyFocus() const { return keyFocus_; }

protected:
    void onNextIteration() override;
    // A tap on the circle with the centre's picture once the pictures are up.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    void clearTrial();
    int drawableNames() const;

    std::vector<engine::Ref<ExteriorCircle>> circles_;
    engine::Ref<engine::Sprite> centerCircle_;
    engine::Ref<engine::Sprite> centerPicture_;
    std::vector<std::string> names_;
    int distinctDrawable_ = 0;
    std::string targetName_;
    std::vector<std::string> circleNames_;
    int pictures_ = 0;
    float responseTime_ = 0;
    bool answered_ = false;
    bool imagesShown_ = false;
    float timeBeforeFirst_ = 0;
    framework::KeyFocus keyFocus_;
};

} // namespace exercises
