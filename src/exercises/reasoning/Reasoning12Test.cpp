/*
 * Runs a pattern-completion exercise: it lays out a snake of coloured shapes, offers six
 * candidates and scores the pick. onNextIteration clears the last round, has initElements draw and
 * place a new one, and showCards plays the pop-in; showMenu then opens input. Touch and keys both
 * end in pick, while the button and the time-out take their own routes, and all of them meet in
 * jumpIntoPlace. touchEnabled_ and answered_ guard those routes so that a round ends once.
 * playTime is shifted back around the presentation and the feedback, so neither counts as
 * answering time.
 */
#include "exercises/reasoning/Reasoning12Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/reasoning/DirectionalFocus.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
using Move = DirectionalFocus::Move;

namespace {

// Indexed by Piece::form, as kShapeColours is by Piece::colour; the array sizes come from the
// class constants that drawSeries draws from, so a new form or colour needs both changed.
constexpr const char* kFormFrames[Reasoning12Test::kForms] = {"cuadrado.png",  "triangulo.png", "circulo.png",
                                                              "estrella.png",  "pentagono.png", "rombo.png"};
constexpr Color3B kShapeColours[Reasoning12Test::kColours] = {
    {156, 39, 176}, {76, 175, 80}, {255, 152, 0}, {33, 150, 243}, {233, 30, 99}};

// The period range includes both ends, and length counts only the shapes shown, not the answer
// that follows them.
struct SeriesLevel {
    int iterations;
    Span period;
    int length;
    bool colourDiffers;
};
constexpr SeriesLevel kLevels[10] = {
    // iterations  P        N   colour period ≠ P
    {3, {2, 3}, 6, false},   {3, {2, 3}, 8, false},   {3, {3, 4}, 10, false}, {3, {3, 5}, 10, false},
    {3, {4, 5}, 12, false},  {3, {4, 6}, 14, true},   {4, {5, 7}, 16, true},  {4, {5, 8}, 18, true},
    {4, {5, 10}, 24, true},  {4, {5, 10}, 24, true},
};
constexpr float kSeconds = 30;
constexpr float kCellGap = 15;
constexpr float kFirstRow = 0.74f;
// An absolute scale at which each shape starts, not a factor of shapeScale_, which may be smaller
// or larger.
constexpr float kPopScale = 0.5f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kGrowSeconds = 0.3f;
// Negative, so the arc of the jump dips below the straight path instead of rising above it.
constexpr float kJumpHeight = -200;
constexpr float kShrinkBy = 0.75f;
constexpr unsigned char kWrongOpacity = 100;

} // namespace

// ---------------------------------------------------------------- set-up

bool Reasoning12Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director::current()->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    panel_ = Scale9Fake::create();
    addChild(panel_, 1);
    setPauseText(StaticMethods::getString("Reasoning12_Description"));
    functionId = 7;
    testId = 79;
    // Must precede layOut, which sizes the shapes by the length_ set here.
    loadConfig();
    touchEnabled_ = false;
    pLabelInstructions->setString(StaticMethods::getString("Reasoning12_Instruction1"));

    seriesNode_ = Node::create();
    addChild(seriesNode_, 2);
    candidateNode_ = Node::create();
    candidateNode_->setVisible(false);
    addChild(candidateNode_, 2);

    listenToKeys();
    pointer_ = HandPointer::create();
    pointer_->setPosition(W / 2, H / 2);
    addChild(pointer_, HandPointer::kZOrder);
    focusIndex_ = -1;
    // Reads the sizes of the pointer and the title bar and resizes the panel, so all three must
    // exist by now. It runs once: the length stays the same for the whole run.
    layOut();

    touch_ = EventListenerTouchOneByOne::create();
    // Touches are left to other listeners too; onCandidatesTouched also returns false after a hit,
    // so it never claims one.
    touch_->setSwallowTouches(false);
    touch_->onTouchBegan = [this](Touch* t, Event*) { return onCandidatesTouched(t); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touch_, candidateNode_.get());

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("Reasoning12_audio1");
    return true;
}

void Reasoning12Test::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel must lie within 1 to 10, as the table is read without a check.
    const SeriesLevel& level = kLevels[testLevel - 1];
    iterations = level.iterations;
    period_ = level.period;
    colourDiffers_ = level.colourDiffers;
    length_ = level.length;
    // 30 seconds for each iteration, or 30 · 30 = 900 when self-administered.
    avaibleTime = kSeconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    numberOfTargets = iterations;
}

// ------------------------------------------------------------ the series

Reasoning12Test::Series Reasoning12Test::drawSeries(Span period, bool colourDiffers, int length)
{
    Series s;
    s.length = length;
    const int span = period.most - period.least + 1;
    // Both ends can be drawn: {5, 10} gives a span of 6 and so periods from 5 to 10. With a span
    // of 1 the colour loop below could never end, hence its guard.
    const int P = period.least + randomIndex(span);
    for (int i = 0; i < P; ++i) s.forms.push_back(randomIndex(kForms));
    int Q = P;
    // A range of one period cannot give another: the colours then share it.
    if (colourDiffers && span > 1)
        do {
            Q = period.least + randomIndex(span);
        } while (Q == P);
    for (int i = 0; i < Q; ++i) s.colours.push_back(randomIndex(kColours));
    // Index length is one past the last shape shown. With length 8, three forms and two colours it
    // takes form 8 % 3 = 2 and colour 8 % 2 = 0.
    s.answer = s.at(length);
    for (int i = 0; i < kCandidates - 1; ++i) {
        Piece d{randomIndex(kForms), 0};
        // A distractor may share the answer's form or its colour but not both, so exactly one
        // candidate is right. Distractors are not compared with each other and may repeat.
        if (d.form == s.answer.form)
            do {
                d.colour = randomIndex(kColours);
            } while (d.colour == s.answer.colour);
        else
            d.colour = randomIndex(kColours);
        s.distractors.push_back(d);
    }
    return s;
}

Vec2 Reasoning12Test::snakePosition(int j, Size cell, float Y)
{
    const float w = cell.width, h = cell.height;
    // Rows of twelve, turning down one cell at each end.
    const int lap = 2 * (kPerRow + 1);
    // A lap is 26 places over four rows: 12 rightwards, 1 turn at the right, 12 leftwards, 1 turn
    // at the left. Place 12 is thus in the last column one row down, place 13 below it, place 24
    // in the first column two rows down, and place 26 starts a new lap four rows down.
    const int row = j / lap * 4, at = j % lap;
    const float top = Y - static_cast<float>(row) * h;
    if (at < kPerRow) return {w * static_cast<float>(at) + w / 2, top};
    if (at == kPerRow) return {w * (kPerRow - 1) + w / 2, top - h};
    if (at < 2 * kPerRow + 1) return {w * (kPerRow - 1) + w / 2 - w * static_cast<float>(at - kPerRow - 1), top - 2 * h};
    return {w / 2, top - 3 * h};
}

void Reasoning12Test::layOut()
{
    // Twelve shapes across the width, the first row at 0.74 of the height;
    // on a short screen the shapes shrink and the rows move down so that the
    // series stays under the title bar, clear of the candidates, and the
    // candidates high enough for the hand to point at them from below.
    const float W = visibleSize.width, H = visibleSize.height;
    const float top = H - titleBackground->getContentSize().height;
    // The first form's image stands for all of them: cells and scale are worked out from its size
    // alone.
    const Size image = Sprite::createWithSpriteFrameName(kFormFrames[0])->getContentSize();
    const int lastRow = rowsOf(length_) - 1;
    // Start with twelve cells filling the width exactly: for a width of 1200 and an image 100
    // wide, s = (100 - 15) / 100 = 0.85 and a cell is 100 wide.
    float s = (W / kPerRow - kCellGap) / image.width;
    // Shrink by 2% at a time until the bottom of the lowest row clears the top of the candidates
    // by a gap. Both heights depend on the shape size, so they are recomputed at each step.
    for (; s > 0.3f; s *= 0.98f) {
        const float half = image.height * s / 2;
        cell_ = {kCellGap + image.width * s, kCellGap + image.height * s};
        candidateY_ = std::max(H / 8, pointer_->getContentSize().height + kCellGap + half / 2);
        firstRowY_ = std::min(kFirstRow * H, top - kCellGap - half);
        const float lowest = firstRowY_ - static_cast<float>(lastRow) * cell_.height - half;
        if (lowest >= candidateY_ + half + kCellGap) break;
    }
    shapeScale_ = s;
    // Shapes shrunk for the height leave room at the sides: centred.
    snakeOffset_ = {(W - kPerRow * cell_.width) / 2, 0};
    // The panel behind the series reaches at least under its lowest row.
    const float lowest = firstRowY_ - static_cast<float>(lastRow) * cell_.height - cell_.height / 2;
    const float height = std::max(5.0f / 8.0f * top, top - lowest);
    panel_->setContentSize({W, height});
    panel_->setPosition(W / 2, top - height / 2);
}

int Reasoning12Test::rowsOf(int length)
{
    // The answer's place counts: rows of twelve with a turn between them.
    const Vec2 last = snakePosition(length, {1, 1}, 0);
    // With unit cells and the first row at 0, -y is the row index. Later places never lie higher,
    // so the last one gives the count: length 12 puts the answer on the turn, giving 2 rows, and
    // length 24 gives 3.
    return static_cast<int>(-last.y) + 1;
}

Ref<Sprite> Reasoning12Test::makeShape(Piece p) const
{
    auto shape = Sprite::createWithSpriteFrameName(kFormFrames[p.form]);
    shape->setColor(kShapeColours[p.colour]);
    shape->setScale(shapeScale_);
    return shape;
}

// Appends to seriesShapes_ and candidates_, so onNextIteration has to empty both first.
void Reasoning12Test::initElements()
{
    seriesNode_->setVisible(true);
    pointer_->setVisible(false);
    focusIndex_ = -1;

    series_ = drawSeries(period_, colourDiffers_, length_);

    for (int j = 0; j < series_.length; ++j) {
        auto shape = makeShape(series_.at(j));
        // Transparent until showCards fades it in.
        shape->setOpacity(0);
        shape->setPosition(snakePosition(j, cell_, firstRowY_) + snakeOffset_);
        seriesNode_->addChild(shape);
        seriesShapes_.push_back(shape);
    }
    answerPlace_ = snakePosition(series_.length, cell_, firstRowY_) + snakeOffset_;

    candidates_.push_back(makeShape(series_.answer));
    // The tag, not the position, marks the right candidate, so it survives the shuffle below.
    candidates_.back()->setTag(kRightTag);
    for (Piece d : series_.distractors) candidates_.push_back(makeShape(d));
    for (int i = 0; i < kCandidates; ++i)
        std::swap(candidates_[static_cast<size_t>(i)], candidates_[static_cast<size_t>(randomIndex(kCandidates))]);
    const float W = visibleSize.width, y = candidateY_;
    for (int i = 0; i < kCandidates; ++i) {
        Sprite& c = *candidates_[static_cast<size_t>(i)];
        // Offsets run from -2.5 to +2.5 cells, centring the six. The index in candidates_ is
        // therefore the order from left to right, which the key handling relies on.
        c.setPosition(W / 2 - 2.5f * cell_.width + cell_.width * static_cast<float>(i), y);
        candidateNode_->addChild(candidates_[static_cast<size_t>(i)]);
    }
    candidateNode_->setVisible(false);
}

void Reasoning12Test::showCards()
{
    seriesNode_->setVisible(true);
    // Shape j pops in after 0.3·(j + 1) s: the first one too, the last as the
    // candidates come up.
    for (size_t j = 0; j < seriesShapes_.size(); ++j) {
        Sprite& shape = *seriesShapes_[j];
        shape.setScale(kPopScale);
        shape.runAction(Sequence::create(
            DelayTime::create(kPopStep * static_cast<float>(j + 1)),
            Spawn::create(FadeIn::create(kFadeSeconds), EaseBackOut::create(ScaleTo::create(kGrowSeconds, shapeScale_)))));
    }
    const float presentation = kPopStep * static_cast<float>(series_.length);
    scheduleOnce([this](float) { showMenu(); }, presentation, kShowMenuKey);
    // The time starts with the candidates.
    playTime -= presentation;
    totalSpentTime += presentation;
}

// The only place that opens input; until it runs, touches, keys and the button are ignored.
void Reasoning12Test::showMenu()
{
    candidateNode_->setVisible(true);
    startEventTemporizer();
    touchEnabled_ = true;
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

// ------------------------------------------------------------- answering

Sprite* Reasoning12Test::getRightCandidate() const
{
    for (auto& c : candidates_)
        if (c->getTag() == kRightTag) return c.get();
    // Reached when the candidates have been cleared; jumpIntoPlace then skips the jump.
    return nullptr;
}

bool Reasoning12Test::onCandidatesTouched(Touch* touch)
{
    if (!touchEnabled_) return false;
    const Vec2 p = candidateNode_->convertToNodeSpace(touch->getLocation());
    for (size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i]->getBoundingBox().containsPoint(p)) {
            pick(static_cast<int>(i));
            break;
        }
    return false;
}

void Reasoning12Test::pick(int index)
{
    // Shared by touch and Enter. Closing touchEnabled_ at once stops a second pick from being
    // scored.
    if (!touchEnabled_ || answered_ || index < 0 || index >= static_cast<int>(candidates_.size())) return;
    touchEnabled_ = false;
    Sprite& c = *candidates_[static_cast<size_t>(index)];
    const bool correct = c.getTag() == kRightTag;
    if (!correct) {
        c.runAction(ScaleBy::create(0.5f, kShrinkBy));
        c.setOpacity(kWrongOpacity);
    }
    manageResponse(correct);
}

void Reasoning12Test::manageResponse(bool correct)
{
    if (correct) {
        launchPositiveSound();
        ++hits;
        stopEventTemporizer("H");
    } else {
        launchNegativeSound();
        ++fails;
        stopEventTemporizer("F");
    }
    showRightAnswer();
}

void Reasoning12Test::jumpIntoPlace()
{
    answered_ = true;
    touchEnabled_ = false;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    continueFocus->setVisible(false);
    pointer_->setVisible(false);
    Sprite* right = getRightCandidate();
    if (!right) return;
    // answerPlace_ was computed for seriesNode_, yet the sprite belongs to candidateNode_. This
    // works because both nodes keep their default position under the same parent; moving one would
    // make the shape land elsewhere.
    right->runAction(Spawn::create(EaseInOut::create(JumpTo::create(kJumpSeconds, answerPlace_, kJumpHeight, 1), 3.0f),
                                   ScaleTo::create(kJumpSeconds, shapeScale_)));
}

void Reasoning12Test::showRightAnswer()
{
    jumpIntoPlace();
    scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kNextKey);
    // The timer adds these two seconds back during the feedback, so a pick at 8 s drops to 6 and
    // is again about 8 when onNextIteration adds playTime to effectiveTime.
    playTime -= kFeedbackSeconds;
    totalSpentTime += kFeedbackSeconds;
}

void Reasoning12Test::menuRightBottomCallback(Node*)
{
    if (!touchEnabled_ || answered_) return;
    touchEnabled_ = false;
    // Neither hits nor fails grows here or on a time-out, so generateResults counts the round as
    // an omission.
    stopEventTemporizer("O");
    showRightAnswer();
}

void Reasoning12Test::timer(float dt)
{
    // An iteration ended by a pick or "next" is closed by its own delayed
    // call; the clock only runs meanwhile.
    if (answered_ && !timedOut_) {
        playTime += dt;
        return;
    }
    // Setting playTime back leaves two seconds for the feedback before the limit is reached again.
    // No delayed nextIteration is scheduled on this path; with timedOut_ set, the branch above is
    // skipped and the base timer keeps running.
    if (!answered_ && touchEnabled_ && currentIteration > 0 && playTime + dt > avaibleTime) {
        timedOut_ = true;
        playTime -= kFeedbackSeconds;
        totalSpentTime += kFeedbackSeconds;
        stopEventTemporizer("O");
        jumpIntoPlace();
    }
    GenericTest::timer(dt);
}

void Reasoning12Test::onNextIteration()
{
    candidateNode_->setVisible(false);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    continueFocus->setVisible(false);
    touchEnabled_ = false;
    seriesShapes_.clear();
    candidates_.clear();
    // Adds the time of the round just ended; at iteration 0 there is none yet.
    if (currentIteration > 0) effectiveTime += playTime;
    if (currentIteration < iterations) {
        seriesNode_->removeAllChildren();
        candidateNode_->removeAllChildren();
        initElements();
    }
    timedOut_ = false;
    answered_ = false;
    GenericTest::onNextIteration();
    if (!isFinished() && currentIteration <= iterations) showCards();
}

void Reasoning12Test::generateResults()
{
    // With 4 iterations, 2 hits and 1 fail this leaves 1.
    omissionFails = iterations - hits - fails;
    result = calculateResult(1);
    // The mean is over all iterations, omissions included, not just the answered ones.
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : effectiveTime;
}

// ------------------------------------------------------------------ keys

std::vector<Vec2> Reasoning12Test::positions() const
{
    // Same order as candidates_, so an index found among these points can be used there directly.
    std::vector<Vec2> points;
    for (auto& c : candidates_) points.push_back(c->getPosition());
    return points;
}

// In one row every candidate to the side lies further along than across.
int Reasoning12Test::nearest(Move move) const { return DirectionalFocus::nearest(positions(), focusIndex_, move); }

int Reasoning12Test::nextElementLeft() const { return nearest(Move::Left); }
int Reasoning12Test::nextElementRight() const { return nearest(Move::Right); }

void Reasoning12Test::focusCandidate(int index)
{
    // The index must be valid, as it is not checked here.
    focusIndex_ = index;
    pointer_->setVisible(true);
    pointer_->pointAt(*candidates_[static_cast<size_t>(index)]);
}

void Reasoning12Test::onKeyPressed(KeyCode key, Event*)
{
    if (!touchEnabled_ || answered_ || candidates_.empty()) return;
    const Move move = DirectionalFocus::of(key);
    if (takeContinueKey(move, pointer_.get())) return;
    lockKeys();
    if (move == Move::Press) {
        // Nothing focused: nothing to pick.
        if (focusIndex_ < 0) return;
        // Hide the hand before the pick, as the focus has done its work.
        pointer_->setVisible(false);
        pick(focusIndex_);
        return;
    }
    // The candidates stand in one row: left and right only.
    if (move != Move::Left && move != Move::Right) return;
    const int next = DirectionalFocus::overPoints(positions(), focusIndex_, move);
    if (next == DirectionalFocus::kToContinue)
        showContinueFocus(pointer_.get());
    else if (next != focusIndex_)
        focusCandidate(next);
}

// ------------------------------------------------------------ the answer

Vec2 Reasoning12Test::candidateWorldPosition(int index) const
{
    return candidateNode_->convertToWorldSpace(candidates_.at(static_cast<size_t>(index))->getPosition());
}

std::optional<framework::Answer> Reasoning12Test::rightAnswer() const
{
    // Empty whenever a tap would not be taken, including while event dispatch is switched off.
    if (!touchEnabled_ || answered_ || !Director::current()->getEventDispatcher().isEnabled()) return {};
    for (size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i]->getTag() == kRightTag)
            return framework::Answer::tap(candidateWorldPosition(static_cast<int>(i)),
                                          std::max(0.0f, avaibleTime - playTime));
    return {};
}

} // namespace exercises
