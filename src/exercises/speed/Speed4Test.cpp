/*
 * Shows a picture in the centre and a row of circles, one of which holds the same picture, and
 * scores which circle is pressed. onNextIteration closes the previous trial and calls
 * initElements, which draws the pictures hidden; a delayed showImages then reveals them and opens
 * the answer. A press comes back through onCircleChecked, which sets answered_ and moves on, while
 * a trial closed with answered_ still false counts as an omission. The circles are built once and
 * reused, and the same index serves circles_, circleNames_ and the places of the key focus.
 */
#include "exercises/speed/Speed4Test.h"

#include <algorithm>
#include <set>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Catalogue.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;

namespace {

// One row per level. The response time leaves out the delay before the pictures appear, which
// loadConfig adds.
struct MatchLevel {
    int trials;
    int pictures;    // in the row, the match included
    float response;  // s to answer once the pictures are up
};

constexpr MatchLevel kLevels[10] = {
    // trials pictures response
    {5, 2, 3.5f},
    {5, 3, 3.5f},
    {6, 3, 3.0f},
    {6, 4, 3.0f},
    {7, 4, 2.5f},
    {7, 5, 2.0f},
    {8, 6, 1.8f},
    {9, 7, 1.6f},
    {10, 8, 1.4f},
    {10, 8, 1.2f},
};

// Catalogue names become frame names by adding ".png", so init loads these sheets before a trial
// asks for a picture.
constexpr const char* kAtlases[] = {
    "libraryAuxiliar.plist",   "libraryAnimals.plist",  "libraryElectronics.plist", "libraryFood.plist",
    "libraryFurniture.plist",  "libraryMusical.plist",  "libraryMonument.plist",    "libraryProfessions.plist",
    "libraryTools.plist",      "libraryVehicles.plist", "libraryBody.plist",        "libraryClothes.plist",
    "libraryDrinks.plist",
};

constexpr float kRowStartX = 130, kRowGap = 60, kRowBelowTitle = 220;
constexpr float kCircleScale = 1.3f;
constexpr float kCenterCircleScale = 1.7f, kCenterPictureScale = 1.8f, kCenterRaise = 40;
// The centre picture lies above its circle, and the focus frame above the row.
constexpr int kCenterCircleZ = 2, kCircleZ = 3, kCenterPictureZ = 3, kFocusZ = 5;

constexpr const char* kShowImagesKey = "showImages";

} // namespace

// ---------------------------------------------------------------- set-up

bool Speed4Test::init()
{
    initUICommons();
    const float W = visibleSize.width;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    for (const char* atlas : kAtlases) frames.addSpriteFramesWithFile(atlas);
    setPauseText(StaticMethods::getString("Speed4_Description"));
    functionId = 8;
    testId = kTestId;

    // The step between circles uses their unscaled width. With a width of 100 the centres are at
    // 130, 290 and 450; scaled by 1.3 each circle is 130 wide, which leaves 30 between neighbours.
    const float rowY = titleBackground->getPositionY() - kRowBelowTitle;
    for (int i = 0; i < kCircles; ++i) {
        auto circle = ExteriorCircle::create();
        const float width = circle->getContentSize().width;
        circle->setPosition(kRowStartX + static_cast<float>(i) * (width + kRowGap), rowY);
        circle->setScale(kCircleScale);
        circle->setCheckedCallback([this](ExteriorCircle* c) { onCircleChecked(c); });
        addChild(circle, kCircleZ);
        circles_.push_back(circle);
    }
    circleNames_.assign(kCircles, std::string());
    // The row's focus stays where it was from trial to trial, shown only
    // while the pictures are up.
    std::vector<framework::KeyFocus::Place> places;
    // The bounding box includes the scale set above, so the focus frame fits the circle as it is
    // drawn.
    for (const auto& c : circles_) places.push_back({c->getPosition(), c->getBoundingBox().size, 0, 0});
    keyFocus_.attach(this, kFocusZ);
    keyFocus_.setPlaces(std::move(places));
    keyFocus_.setShown(false);
    // On the exercise layer: the pause holds the keys with it.
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    centerCircle_ = Sprite::createWithSpriteFrameName("centerCircle.png");
    centerCircle_->setScale(kCenterCircleScale);
    centerCircle_->setPosition(W / 2, centerCircle_->getContentSize().height - kCenterRaise);
    addChild(centerCircle_, kCenterCircleZ);

    // The names have to be loaded before the first trial, which draws from them.
    loadTestData();
    loadConfig();
    hits = fails = omissionFails = 0;
    playTime = 0;
    result = timeExpired = 0;
    timeBeforeFirst_ = 0;
    answered_ = false;

    pLabelInstructions->setString(StaticMethods::getString("Speed4_Instruction1"));
    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("Speed4_audio1");
    return true;
}

// Fills names_ in catalogue order up to kMaxNames, then counts the different names in the part
// that can be drawn. initElements relies on that count to end its draws, so it has to be renewed
// whenever names_ changes.
void Speed4Test::loadTestData()
{
    names_.clear();
    // A missing or unparsable file gives no names (and one log line).
    const framework::Catalogue catalogue = framework::Catalogue::load(kCatalogueFile);
    for (const auto& category : catalogue.categories())
        for (const std::string& name : category.names)
            // An empty string names no picture.
            if (names_.size() < kMaxNames && !name.empty()) names_.push_back(name);
    const int drawable = drawableNames();
    distinctDrawable_ = static_cast<int>(std::set<std::string>(names_.begin(), names_.begin() + drawable).size());
}

// Only the first kDrawRange names take part in the draws, or all of them if the list is shorter.
// The result never exceeds the list, so it is valid as an end position and 0 means nothing to
// draw.
int Speed4Test::drawableNames() const { return std::min(static_cast<int>(names_.size()), kDrawRange); }

void Speed4Test::loadConfig()
{
    GenericTest::loadConfig();
    // Levels outside 1 to 10 take the first or the last row.
    const MatchLevel& level = kLevels[std::clamp(testLevel, 1, 10) - 1];
    iterations = level.trials;
    pictures_ = level.pictures;
    responseTime_ = level.response;
    numberOfTargets = numberOfNonTargers = iterations;
    // The pictures come up after the trial's first half second.
    avaibleTime = responseTime_ + kShowDelay;
}

// ------------------------------------------------------------ the trials

void Speed4Test::onNextIteration()
{
    // On the first call there is no trial to close, and counting an omission here would be wrong.
    if (currentIteration > 0) {
        if (!answered_) {
            ++omissionFails;
            stopEventTemporizer("O");
        }
        // Comes after the check above because it resets answered_.
        clearTrial();
    }
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
    // Remembers the time spent before the first trial, which generateResults takes off the total.
    if (currentIteration == 1) timeBeforeFirst_ = totalSpentTime;
}

// Brings the reused circles and the trial's state back to empty, so that no picture, match mark or
// name is carried into the next trial.
void Speed4Test::clearTrial()
{
    answered_ = false;
    imagesShown_ = false;
    keyFocus_.setShown(false);
    // If the trial ends before its pictures are up, a pending call would reveal the next trial's
    // pictures too early.
    unschedule(kShowImagesKey);
    for (auto& c : circles_) {
        c->clearImage();
        c->setCorrect(false);
        c->activateTouch(false);
    }
    if (centerPicture_) centerPicture_->removeFromParent();
    centerPicture_ = nullptr;
    targetName_.clear();
    circleNames_.assign(kCircles, std::string());
}

// Draws the target, picks distinct circles at random and gives the first one picked the target, so
// the match can be anywhere in the row. The others get different names. Everything stays closed
// until showImages.
void Speed4Test::initElements()
{
    const int drawable = drawableNames();
    if (drawable > 0) {
        const int target = randomDraw() % drawable;
        targetName_ = names_[static_cast<size_t>(target)];
        // Never more pictures than there are different objects to draw, so
        // the draws below always end.
        const int placed = std::min(pictures_, std::min(distinctDrawable_, kCircles));
        // used keeps the names already placed. If the drawable names are dog, cat and dog, only 2
        // pictures are placed even when the level asks for 3; a third draw would find no unused
        // name and loop forever.
        std::vector<int> chosen;
        std::vector<std::string> used;
        while (static_cast<int>(chosen.size()) < placed) {
            const int c = randomDraw() % kCircles;
            if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) chosen.push_back(c);
        }
        for (size_t n = 0; n < chosen.size(); ++n) {
            std::string name = targetName_;
            if (n > 0) {
                // Told apart by name: the same object listed twice is still one object.
                do name = names_[static_cast<size_t>(randomDraw() % drawable)];
                while (std::find(used.begin(), used.end(), name) != used.end());
            }
            used.push_back(name);
            ExteriorCircle& circle = *circles_[static_cast<size_t>(chosen[n])];
            circle.setImage(name + ".png");
            // Only the first circle picked holds the target, so exactly one is marked correct.
            circle.setCorrect(n == 0);
            circleNames_[static_cast<size_t>(chosen[n])] = name;
        }
        centerPicture_ = Sprite::createWithSpriteFrameName(targetName_ + ".png");
        centerPicture_->setScale(kCenterPictureScale);
        // Same formula as for centerCircle_, so the picture sits in the middle of it.
        centerPicture_->setPosition(visibleSize.width / 2, centerCircle_->getContentSize().height - kCenterRaise);
        centerPicture_->setVisible(false);
        addChild(centerPicture_, kCenterPictureZ);
    }
    // Without names the circles stay empty.
    scheduleOnce([this](float) { showImages(); }, kShowDelay, kShowImagesKey);
}

// Opens the answer. The event timer starts here and not with the trial, so the delay is not part
// of the measured response.
void Speed4Test::showImages()
{
    if (centerPicture_) centerPicture_->setVisible(true);
    for (auto& c : circles_) {
        c->activateTouch(true);
        if (c->getHasImage() && c->getImage()) c->getImage()->setVisible(true);
    }
    Log::debug("Show Images");
    startEventTemporizer();
    imagesShown_ = true;
    keyFocus_.setShown(true);
}

// Takes one answer per trial: a second press, or one before the pictures are up, is dropped.
// Circles other than the match count as fails.
void Speed4Test::onCircleChecked(ExteriorCircle* circle)
{
    if (answered_ || !imagesShown_ || isFinished()) return;
    if (circle->getCorrect()) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
    }
    for (auto& c : circles_) c->activateTouch(false);
    // Set before nextIteration, since onNextIteration would otherwise add an omission to the hit
    // or fail just counted.
    answered_ = true;
    keyFocus_.setShown(false);
    nextIteration();
}

// The key handler does not score: it presses the circle under the focus. A negative index means
// that no circle was chosen by this key.
void Speed4Test::onKeyPressed(KeyCode key, Event*)
{
    if (!framework::KeyFocus::isPathKey(key) || !isAnswerOpen()) return;
    framework::KeyFocus::lockOut(*this);
    if (const int i = keyOverPlaces(keyFocus_, key); i >= 0) circles_[static_cast<size_t>(i)]->press();
}

// Finds the circle marked correct; there is none when no names were loaded. The time left is
// counted against avaibleTime, which includes the delay: at level 1 that is 3.5 + 0.5 = 4 s, so a
// playTime of 1.5 leaves 2.5 s.
std::optional<framework::Answer> Speed4Test::rightAnswer() const
{
    if (!imagesShown_ || answered_) return {};
    const float left = std::max(0.0f, avaibleTime - playTime);
    for (const auto& c : circles_)
        if (c->getCorrect()) return framework::Answer::tap(convertToWorldSpace(c->getPosition()), left);
    return {};
}

// ---------------------------------------------------------------- the end

void Speed4Test::generateResults()
{
    // Leaves out the time before the first trial and one show delay per trial. With 5 trials, 20 s
    // in total and 4 s before the first, 20 - 4 - 2.5 = 13.5 s remain.
    effectiveTime = totalSpentTime - timeBeforeFirst_ - kShowDelay * static_cast<float>(iterations);
    result = calculateResult(1);
    const int answered = hits + fails;
    // Each omission is taken off with its full response time, so the mean covers answered trials
    // only: 13.5 s with one omission of 3.5 s and 4 answers gives 10 / 4 = 2.5 s. With no answers
    // at all it divides by the number of trials, which avoids a division by zero.
    averageReactionTime = answered > 0
                              ? (effectiveTime - static_cast<float>(omissionFails) * responseTime_) / static_cast<float>(answered)
                              : effectiveTime / static_cast<float>(iterations);
}

} // namespace exercises
