/*
 * Runs a single trial of rebuilding a dot-grid pattern from memory, then scores it. initElements
 * builds the pieces and shows the pattern; the 10 s timer, or a touch or Enter when
 * self-administered, leads to hideTestPieces. That starts the second instruction, whose voice
 * waitAudio2 polls until it ends, and only then are the pieces laid out for the answer.
 * patternShown_ and waitingForTouch_ tell these phases apart. The times before the pattern,
 * showing it and hearing the second instruction are gathered on the way, so that generateResults
 * can take them off the total.
 */
#include "exercises/memory/Memory13Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;

namespace {

constexpr Memory13Test::Level kLevels[10] = {
    // set figures distractors
    {0, 2, 0}, {0, 2, 1}, {1, 3, 0}, {1, 3, 2}, {2, 4, 0},
    {2, 4, 2}, {3, 5, 0}, {3, 5, 3}, {4, 6, 0}, {4, 6, 3},
};

constexpr Color3B kDefinedColors[] = {
    {184, 153, 66}, {150, 103, 199}, {127, 177, 197}, {73, 62, 59},   {142, 210, 74},
    {191, 78, 55},  {124, 185, 130}, {182, 67, 129},  {196, 151, 156},
};

constexpr int kGridSize = 8;
constexpr float kSpacing = 100, kSnapReach = 50, kMatchTolerance = 10;
constexpr float kDotScale = 0.6f;
constexpr const char* kHideKey = "hideTestPieces";
constexpr const char* kAudio2Key = "waitAudio2";

} // namespace

// Clamps before indexing, so level 0 reads the row of level 1 and level 12 the row of level 10.
const Memory13Test::Level& Memory13Test::levelRow(int level) { return kLevels[std::clamp(level, 1, 10) - 1]; }

bool Memory13Test::init()
{
    initUICommons();
    initBoard();
    setPauseText(StaticMethods::getString("Memory13_Description"));
    functionId = 2;
    testId = kTestId;

    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    backdrop_ = framework::Scale9Fake::create();
    backdrop_->setContentSize({W / 2, H - T});
    backdrop_->setColor(framework::ui::kWhite);
    // Centred at a quarter of the width and half as wide as the screen, it covers exactly the left
    // half: at W = 1280 it spans 0 to 640.
    backdrop_->setPosition(W / 4, (H - T) / 2);
    addChild(backdrop_, 0);
    secondInstructionTime_ = 0;

    // Any touch ends a self-administered show.
    showListener_ = EventListenerTouchOneByOne::create();
    showListener_->setSwallowTouches(true);
    showListener_->onTouchBegan = [this](Touch* t, Event* e) { return onScreenTouched(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(showListener_, this);
    // Off except while a self-administered show waits: initElements turns it on and hideTestPieces
    // off again.
    showListener_->setEnabled(false);

    loadConfig();
    modelGrid_ = DotGrid(kGridSize, kSpacing, {W / 2, H / 2}, layoutScale_);
    targetGrid_ = modelGrid_;
    generateMatrixPoints();
    pLabelInstructions->setString(StaticMethods::getString("Memory13_Instruction1b"));
    fitLabelIntoRect(pLabelInstructions.get(), pLabelInstructions->getDimensions());
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Memory13_audio1b");
    return true;
}

void Memory13Test::loadConfig()
{
    GenericTest::loadConfig();
    const Level& row = levelRow(testLevel);
    board_ = Board{row.set, row.figures, row.distractors, kGridSize, kSpacing, kSnapReach, kMatchTolerance};
    avaibleTime = kAvaibleSeconds;
    // Self-administered play gets 50 × 20 = 1000 s.
    if (getSelfAdministratedTime() == 1) avaibleTime *= kSelfAdministeredFactor;
    iterations = 1;
    // The reference figure is given, so it is no target. generateResults sets this again with the
    // distractors added: level 8 has 4 here and 7 there.
    numberOfTargets = iterations * (row.figures - 1);
    readPatterns(kPatternFile, {kGridSize});
}

void Memory13Test::generateMatrixPoints() { modelGrid_.draw(this, kDotScale, 0); }

// ------------------------------------------------------------- the board

void Memory13Test::onNextIteration()
{
    closeDragging();
    if (currentIteration < iterations) {
        // Starts at 1 for the reference figure, which is in place from the start; generateResults
        // takes it off the hits again.
        wellPlaced_ = 1;
        removePieces();
        initElements();
    }
    GenericTest::onNextIteration();
    // A count of 1 here means that the only trial has just begun, so all the time spent so far is
    // instruction time.
    if (currentIteration == 1) excludedTime_ += totalSpentTime;
    // A file with no pattern for this level: nothing to play.
    if (noPattern_ && currentIteration == 1) nextIteration();
}

void Memory13Test::initElements()
{
    noPattern_ = !choosePattern();
    setBottomButtonShown(false);
    // Returns before any piece or show timer exists; onNextIteration sees noPattern_ and moves on
    // at once.
    if (noPattern_) return;
    generatePieces(kDefinedColors, [](int n) { return randomIndex(n); }, kMemorisationSeconds > 5);
    const size_t r = static_cast<size_t>(reference_);
    pieces_[r]->setColor(framework::ui::kWhite);
    models_[r]->setColor(framework::ui::kWhite);
    generateMatrixPoints();
    // Must be set before the show can be ended, because hideTestPieces does nothing without it.
    patternShown_ = true;
    if (getSelfAdministratedTime() == 1) {
        waitingForTouch_ = true;
        showStartLabel();
        showListener_->setEnabled(true);
    } else {
        shownTime_ = kMemorisationSeconds;
        scheduleOnce([this](float) { hideTestPieces(); }, kMemorisationSeconds, kHideKey);
    }
}

bool Memory13Test::onScreenTouched(Touch*, Event*)
{
    if (!waitingForTouch_ || isFinished()) return false;
    hideTestPieces();
    return true;
}

void Memory13Test::onKeyPressed(KeyCode key, Event* event)
{
    // Enter is used up here, so the same press does not also reach the base's piece handling.
    if (waitingForTouch_ && framework::KeyFocus::isEnter(key)) {
        framework::KeyFocus::lockOut(*this);
        hideTestPieces();
        return;
    }
    PatternTest::onKeyPressed(key, event);
}

void Memory13Test::hideTestPieces()
{
    // Lets only the first request through; a second one would restart the fade and the second
    // voice.
    if (!patternShown_) return;
    patternShown_ = false;
    if (waitingForTouch_) {
        waitingForTouch_ = false;
        showListener_->setEnabled(false);
        hideStartLabel();
        // What the pattern really showed, not the fixed show time.
        shownTime_ = playTime;
    }
    for (auto& m : models_) m->runAction(FadeOut::create(kFadeSeconds));
    verifyAudio2();
}

void Memory13Test::verifyAudio2()
{
    pLabelInstructions->setString(StaticMethods::getString("Memory13_Instruction2b"));
    fitLabelIntoRect(pLabelInstructions.get(), pLabelInstructions->getDimensions());
    runAudio2();
}

void Memory13Test::runAudio2()
{
    playVoice("Memory13_audio2b");
    schedule([this](float dt) { waitAudio2(dt); }, kAudio2Poll, kAudio2Key);
}

void Memory13Test::waitAudio2(float dt)
{
    // Adds the step before asking about the voice, so the poll that finds it over counts too: with
    // 0.5 s polls, a voice of 3.2 s is charged as 3.5 s.
    secondInstructionTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kAudio2Key);
    showTestPieces();
}

// ------------------------------------------------------------ the answer

void Memory13Test::calculateSolution()
{
    const int placed = calculateNumPiecesOK();
    const int distractors = static_cast<int>(pieces_.size() - pattern_.size());
    // The reference figure is part of this count, and the distractors must be right as well;
    // without distractors that part is 0 == 0. A partly right board changes nothing, and the user
    // goes on.
    if (placed == getFigureCount() && calculateNumDistractorsOK() == distractors) {
        launchPositiveSound();
        setBottomButtonShown(false);
        closeDragging();
        nextIteration();
    }
}

void Memory13Test::menuRightBottomCallback(Node*)
{
    // Ignores the button during the show and the second voice, when no dragging is allowed.
    if (!isDraggingAllowed()) return;
    closeDragging();
    nextIteration();
}

std::optional<framework::Answer> Memory13Test::rightAnswer() const
{
    if (waitingForTouch_) {
        const Rect strip = startLayer->getBoundingBox();
        return framework::Answer::tap(convertToWorldSpace({strip.getMidX(), strip.getMidY()}));
    }
    return PatternTest::rightAnswer();
}

// --------------------------------------------------------------- the end

void Memory13Test::calculateFails()
{
    omissionFails = 0;
    // A figure still on the right was never answered, so it is an omission and not a fail. The
    // reference is skipped because nobody has to move it.
    for (int i = 0; i < getFigureCount(); ++i)
        if (i != reference_ &&
            positionIsInsideMiddleRigthScreen(pieces_[static_cast<size_t>(i)].get(),
                                              pieces_[static_cast<size_t>(i)]->getPosition()))
            ++omissionFails;
    // What is neither placed nor omitted is misplaced: of 5 figures with wellPlaced_ at 3 and 1
    // omission, 1 is a fail.
    fails = std::max(0, getFigureCount() - wellPlaced_ - omissionFails);
}

void Memory13Test::generateResults()
{
    GenericTest::generateResults();
    const int figures = pattern_.empty() ? board_.figures : getFigureCount();
    const int distractors = pattern_.empty() ? board_.distractors : static_cast<int>(pieces_.size() - pattern_.size());
    const int distractorsOK = calculateNumDistractorsOK();
    if (pattern_.empty()) {
        hits = 0;
        omissionFails = figures - 1;
        fails = 0;
    } else {
        // On level 8 with wellPlaced_ at 4, one figure left on the right and 2 of 3 distractors
        // right, hits are 3 + 2 = 5, omissions 1 and fails 0 + 1, which add up to the 7 targets.
        hits = (wellPlaced_ - 1) + distractorsOK;
        calculateFails();
        fails += distractors - distractorsOK;
    }
    numberOfTargets = (figures + distractors - 1) * iterations;
    // A show still running when the exercise ended lasted all of its time.
    if (waitingForTouch_) shownTime_ = totalSpentTime - excludedTime_;
    // With 60 s in all, 8 before the pattern, 10 of show and 4 of second voice, 38 s remain. If
    // the show never ended, nothing remains and this is 0.
    effectiveTime = std::max(0.0f, totalSpentTime - excludedTime_ - shownTime_ - secondInstructionTime_);
    averageReactionTime = hits > 0 ? effectiveTime / static_cast<float>(hits) : effectiveTime;
    result = calculateResult(0);
    if (result < 61)
        launchNegativeSound();
    else
        launchPositiveVoice();
}

} // namespace exercises
