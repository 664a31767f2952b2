/*
 * Drives a join-the-points exercise from its level table to its final scores. init builds the
 * scene and loads the level, waitAudioInstructions lets the spoken instructions finish, and
 * nextIteration then leads to onNextIteration, which closes the old board and lays out a new one.
 * On a board, due_ holds the number of the point the next link starts from, and the touch handlers
 * move it on or undo the line. lastCorrect_, undoDone_ and ending_ carry the outcome of one touch
 * over to the next touch, to the timer and to the button. generateResults turns the counts
 * gathered on the way into scores.
 */
#include "exercises/visuomotor/VisioMotor2Test.h"

#include <algorithm>
#include <limits>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// Indexed by level - 1. A chain of n points needs n - 1 links. The null texts of the last two rows
// are filled from kDrawnLabellings once a labelling has been drawn.
constexpr VisioMotor2Test::Level kLevels[10] = {
    // chain extra  s  labelling trials scale instruction voice
    {5, 0, 50, 1, 3, 1.9f, "VisioMotor2_Instruction2a", "VisioMotor2_audio2a"},
    {5, 0, 50, 1, 3, 1.8f, "VisioMotor2_Instruction2a", "VisioMotor2_audio2a"},
    {7, 0, 50, 1, 3, 1.7f, "VisioMotor2_Instruction2a", "VisioMotor2_audio2a"},
    {7, 0, 50, 1, 3, 1.6f, "VisioMotor2_Instruction2a", "VisioMotor2_audio2a"},
    {7, 0, 55, 2, 4, 1.5f, "VisioMotor2_Instruction2a", "VisioMotor2_audio2a"},
    {7, 0, 55, 2, 4, 1.4f, "VisioMotor2_Instruction2a", "VisioMotor2_audio2a"},
    {7, 0, 60, 4, 4, 1.3f, "VisioMotor2_Instruction2b", "VisioMotor2_audio2b"},
    {7, 0, 60, 4, 4, 1.2f, "VisioMotor2_Instruction2b", "VisioMotor2_audio2b"},
    {5, 4, 60, 0, 5, 1.1f, nullptr, nullptr},
    {5, 4, 60, 0, 5, 1.0f, nullptr, nullptr},
};
// Stands in for a level outside 1 to 10. Its chain of 0 keeps loadConfig from drawing a labelling
// and gives a board with no points and no targets.
constexpr VisioMotor2Test::Level kNoLevel{0, 0, 0, 0, 1, 1.0f, nullptr, nullptr};

// The drawn labellings of levels 9 and 10, with their texts.
struct LabellingKeys {
    int labelling;
    const char* instruction;
    const char* voice;
};
// Must cover each labelling loadConfig can draw, that is kFirstDrawn and the three after it.
constexpr LabellingKeys kDrawnLabellings[] = {
    {5, "VisioMotor2_Instruction2c", "VisioMotor2_audio2c"},
    {6, "VisioMotor2_Instruction2d", "VisioMotor2_audio2d"},
    {7, "VisioMotor2_Instruction2e", "VisioMotor2_audio2e"},
    {8, "VisioMotor2_Instruction2f", "VisioMotor2_audio2f"},
};
constexpr int kFirstDrawn = 5;

constexpr const char* kAtoZ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr const char* kUndoKey = "touchEndDelay";
constexpr const char* kBoardDoneKey = "boardDone";
constexpr const char* kSecondVoiceKey = "waitSecondVoice";
constexpr float kSecondVoiceFirstPoll = 0.5f;

// The links run under the points, so no line crosses a label.
constexpr int kLineContainerZ = 3, kPlayAreaZ = 4;
constexpr float kDragRadius = 5, kLinkRadius = 4;
// The line under the finger is white; a slate rim keeps it seen on the light
// background.
constexpr float kRim = 2;
// The rim adds to the radius: a drag is drawn 7 wide in slate and then 5 in white on top, so 2
// units show on each side.
constexpr float kShrinkSeconds = 0.8f;
constexpr Color4B kWhiteLine{255, 255, 255, 255};
constexpr Color4B kRimColour{95, 100, 117, 255};
constexpr Color4B kGreenLink{76, 175, 80, 255};
constexpr Color4B kRedLink{244, 67, 54, 255};

// Gives 1 or 2, the random stride that makeLabels builds its gaps from.
int step() { return framework::GenericTest::randomIndex(2) + 1; }

// The shared width and height turn negative when the rectangles lie apart. Both must be checked
// before multiplying, since two negatives would give a false positive area. Squares spanning 0 to
// 10 and 8 to 18 on both axes share 2 × 2 = 4.
float overlapArea(const Rect& a, const Rect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

const VisioMotor2Test::Level& VisioMotor2Test::levelRow(int level)
{
    return level >= 1 && level <= 10 ? kLevels[level - 1] : kNoLevel;
}

// Null for the labellings whose text stands in the level row itself, so callers must handle it.
const char* VisioMotor2Test::instructionOf(int labelling)
{
    for (const LabellingKeys& k : kDrawnLabellings)
        if (k.labelling == labelling) return k.instruction;
    return nullptr;
}

const char* VisioMotor2Test::voiceOf(int labelling)
{
    for (const LabellingKeys& k : kDrawnLabellings)
        if (k.labelling == labelling) return k.voice;
    return nullptr;
}

// ------------------------------------------------------------------ set-up

bool VisioMotor2Test::init()
{
    initUICommons();
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("VisioMotor2_Description"));
    host::ContextManager::setAlphabet(StaticMethods::getString("alphabet"));

    playArea_ = Node::create();
    // Points are placed and touches read in this node's space. It leaves the right fifth of the
    // screen and the title bar free.
    playArea_->setContentSize({0.8f * visibleSize.width, visibleSize.height - titleBackground->getContentSize().height});
    playArea_->setPosition(0, 0);
    addChild(playArea_, kPlayAreaZ);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A touch the system takes away ends as a release would.
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    // Touches stay off until onNextIteration has put a board on the screen.
    listener_->setEnabled(false);
    // Nothing is heard until the scene is in: the cross-fade switches input
    // on again, and so does onEnterTransitionDidFinish without one.
    d->getEventDispatcher().setEnabled(false);

    numberOfTargets = 0;
    functionId = 10;
    testId = kTestId;
    // Must run before lettersFor, which needs the labelling and the chain length set here.
    loadConfig();
    letters_ = lettersFor(labelling_, level_.chain);

    const char* instruction = level_.instruction ? level_.instruction : instructionOf(labelling_);
    pLabelInstructions->setString(StaticMethods::getString("VisioMotor2_Instruction1") + " " +
                                  StaticMethods::getString(instruction ? instruction : ""));
    // Must exist before the first board, because clearBoardState empties it without a null check.
    lineContainer_ = Node::create();
    addChild(lineContainer_, kLineContainerZ);
    undoDone_ = true;
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("VisioMotor2_audio1");
    return true;
}

void VisioMotor2Test::onEnterTransitionDidFinish()
{
    GenericTest::onEnterTransitionDidFinish();
    Director::current()->getEventDispatcher().setEnabled(true);
}

void VisioMotor2Test::loadConfig()
{
    GenericTest::loadConfig();
    level_ = levelRow(testLevel);
    labelling_ = level_.labelling;
    // Drawn here rather than per board, so all trials of one exercise follow the same rule and
    // match the instruction shown.
    if (labelling_ == 0 && level_.chain > 0) labelling_ = kFirstDrawn + randomIndex(4);
    const char* voice = level_.voice ? level_.voice : voiceOf(labelling_);
    // An empty string tells waitAudioInstructions that there is no second voice to play.
    secondVoice_ = voice ? voice : "";
    avaibleTime = level_.seconds;
    if (getSelfAdministratedTime() == 1) avaibleTime *= kSelfAdministeredFactor;
    iterations = level_.trials;
    // Targets are links, not points: level 1 has 3 trials of 5 points, so 3 × 4 = 12.
    numberOfTargets = level_.trials * std::max(0, level_.chain - 1);
}

std::string VisioMotor2Test::lettersFor(int labelling, int chain)
{
    // Labelling 4 skips one or two letters between labels, so a chain can
    // reach letter 3 × chain.
    const size_t needed = labelling == 4 ? static_cast<size_t>(3 * chain) : labelling == 3 ? chain : 0;
    std::string letters = alphabetLetters();
    return letters.size() >= needed ? letters : std::string(kAtoZ);
}

// The chain's values climb or fall strictly, so no two of its labels are equal, and value carries
// the last one from pass to pass. Extra points get the other parity, so they can't match a chain
// label, though they may repeat one another.
std::vector<std::string> VisioMotor2Test::makeLabels(int labelling, int chain, int extra, const std::string& letters)
{
    std::vector<std::string> labels;
    auto letter = [&letters](int index) {
        // An index past the alphabet yields an empty label instead of an out-of-range substr.
        return index >= 0 && static_cast<size_t>(index) < letters.size() ? letters.substr(index, 1) : std::string();
    };
    int value = 0;
    for (int i = 0; i < chain; ++i) {
        const bool first = i == 0;
        switch (labelling) {
        case 1: value = i + 1; break;
        // Leaves out one or two numbers before each label: strides 1, 2, 1 give 2, 5, 7.
        case 2: value = first ? 1 + step() : value + 1 + step(); break;
        case 3: value = i; break;
        // Values are indexes from 0, so strides 1, 1 give 1 and 3, the letters B and D.
        case 4: value = first ? step() : value + 1 + step(); break;
        case 5: value = first ? 2 * step() : value + 2 * step(); break;
        // Starts high enough to stay positive: a chain of 5 starts at 30 and falls by at most 4 a
        // step, to 14 at the lowest.
        case 6: value = first ? 6 * chain : value - 2 * step(); break;
        case 7: value = first ? 2 * step() + 1 : value + 2 * step(); break;
        case 8: value = first ? 6 * chain + 1 : value - 2 * step(); break;
        default: break;
        }
        labels.push_back(labelling == 3 || labelling == 4 ? letter(value) : std::to_string(value));
    }
    for (int i = 0; i < extra; ++i) {
        switch (labelling) {
        // Odd numbers over roughly the chain's low range, 1 to 9 for a chain of 5. The falling
        // rules start higher, so they draw from three times as many.
        case 5: value = 2 * randomIndex(chain) + 1; break;
        case 6: value = 2 * randomIndex(chain * 3) + 1; break;
        case 7: value = 2 * (randomIndex(chain) + 1); break;
        case 8: value = 2 * (randomIndex(chain * 3) + 1); break;
        // Adds its own empty label and skips the push below, keeping one label per point.
        default: labels.emplace_back(); continue;
        }
        labels.push_back(std::to_string(value));
    }
    return labels;
}

// ---------------------------------------------------------------- a board

void VisioMotor2Test::clearBoardState()
{
    // An undo or board end still waiting from the old board would otherwise fire on the new one.
    unschedule(kUndoKey);
    unschedule(kBoardDoneKey);
    lineContainer_->removeAllChildren();
    line_ = nullptr;
    // A new board starts clean, whatever the finger was doing on the last.
    touching_ = false;
    lineStarted_ = false;
    startedOnDue_ = false;
    endedOnPoint_ = false;
    lastCorrect_ = true;
    undoDone_ = true;
    ending_ = false;
}

void VisioMotor2Test::onNextIteration()
{
    // currentIteration still counts the boards already played here, so 0 means there is none to
    // close.
    if (currentIteration > 0) {
        // Each link not made is logged as an omission. With a chain of 5 and due_ at 3, links 3-4
        // and 4-5 are open, so two are logged; a finished board has due_ at 5 and logs none.
        for (int link = due_; link < level_.chain; ++link) stopEventTemporizer("O");
        effectiveTime += playTime;
    }
    clearBoardState();
    if (currentIteration < iterations) {
        for (auto& p : points_) p->removeFromParent();
        points_.clear();
        initElements();
        listener_->setEnabled(true);
        startEventTemporizer();
    } else {
        listener_->setEnabled(false);
        setBottomButtonShown(false);
    }
    GenericTest::onNextIteration();
}

void VisioMotor2Test::initElements()
{
    const std::vector<std::string> labels = makeLabels(labelling_, level_.chain, level_.extra, letters_);
    // Points are numbered from 1 in link order, with the extra ones after the chain. points_ must
    // keep this order, as pointNumbered looks a number up by its index.
    for (int n = 1; n <= level_.chain + level_.extra; ++n) {
        auto point = TouchablePoint::create(n);
        point->setLabelString(labels[static_cast<size_t>(n - 1)]);
        point->setScale(level_.scale);
        point->setPosition(-200, -200);
        playArea_->addChild(point);
        points_.push_back(point);
    }
    due_ = 1;
    drawnLinks_ = redLinks_ = 0;
    posElements();
    setBottomButtonShown(true);
}

// Draws random places for each point until one is free of all earlier points, keeping the least
// covered place seen in case the tries run out.
void VisioMotor2Test::posElements()
{
    const Size area = playArea_->getContentSize();
    std::vector<Rect> placed;
    for (auto& point : points_) {
        const Size s = point->getContentSize() * level_.scale;
        Vec2 best;
        // Starting at the largest float makes the first draw win, so best is set after one try.
        float least = std::numeric_limits<float>::max();
        for (int attempt = 0; attempt < kPlacementTries && least > 0; ++attempt) {
            // Keeps the whole point inside the area: one 100 wide in an area of 800 gets its
            // centre between 50 and 750.
            const Vec2 at{s.width / 2 + randomFraction() * (area.width - s.width),
                          s.height / 2 + randomFraction() * (area.height - s.height)};
            const Rect r(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height);
            float overlap = 0;
            for (const Rect& other : placed) overlap += overlapArea(r, other);
            if (overlap < least) {
                least = overlap;
                best = at;
            }
        }
        point->setPosition(best);
        placed.push_back(touchRect(point));
    }
}


TouchablePoint* VisioMotor2Test::pointNumbered(int number) const
{
    return number >= 1 && static_cast<size_t>(number) <= points_.size() ? points_[static_cast<size_t>(number - 1)].get()
                                                                         : nullptr;
}

Vec2 VisioMotor2Test::onScreen(const TouchablePoint* point) const
{
    return point ? playArea_->convertToWorldSpace(point->getPosition()) : Vec2{};
}

// Used both to space the points and to hit-test touches, so points placed without overlap can't
// both answer one touch. The position is taken as the point's centre.
Rect VisioMotor2Test::touchRect(const TouchablePoint* point) const
{
    const Size s = point->getContentSize() * level_.scale;
    const Vec2 c = point->getPosition();
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

// A touch beginning prefers the due point, so an overlapping neighbour can't block the right
// start. A release takes the nearest centre.
TouchablePoint* VisioMotor2Test::pointAt(Vec2 p, bool preferDue) const
{
    // Points never overlap unless placing them had to give up; then the one
    // whose centre is nearest (or the due one, when asked) answers.
    TouchablePoint* found = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (auto& point : points_) {
        if (!touchRect(point).containsPoint(p)) continue;
        if (preferDue && point->getNumber() == due_) return point.get();
        const float d = point->getPosition().distance(p);
        if (d < nearest) {
            nearest = d;
            found = point.get();
        }
    }
    return found;
}

// ---------------------------------------------------------------- touches

bool VisioMotor2Test::onTouchBegan(Touch* touch, Event*)
{
    // One finger at a time: a second one is refused while the first is down.
    if (touching_ || ending_) return false;
    touching_ = true;
    lineStarted_ = true;
    // lineStart_, startedOnDue_ and line_ are left as they were, so a resumed drag can still make
    // its link.
    if (!undoDone_) {
        // The finger came back within the undo's delay: the same line goes on.
        unschedule(kUndoKey);
        undoDone_ = true;
        return true;
    }
    startedOnDue_ = false;
    endedOnPoint_ = false;
    const Vec2 p = playArea_->convertToNodeSpace(touch->getLocation());
    lineStart_ = p;
    Log::debug("touchPoint: %f - %f", p.x, p.y);
    // The line snaps to the centre of whichever point was touched, but only a start on the due
    // point lets the release make a link or count as a fail.
    if (TouchablePoint* on = pointAt(p, true)) {
        Log::debug("pulsado el numero %d", on->getNumber());
        lineStart_ = on->getPosition();
        startedOnDue_ = on->getNumber() == due_;
    }
    line_ = DrawNode::create();
    lineContainer_->addChild(line_);
    return true;
}

void VisioMotor2Test::onTouchMoved(Touch* touch, Event*)
{
    if (!touching_ || !lineStarted_ || !line_) return;
    const Vec2 p = playArea_->convertToNodeSpace(touch->getLocation());
    // The line is redrawn whole on each move, since the node would otherwise keep the earlier
    // segments.
    line_->clear();
    line_->drawSegment(lineStart_, p, kDragRadius + kRim, kRimColour);
    line_->drawSegment(lineStart_, p, kDragRadius, kWhiteLine);
}

void VisioMotor2Test::onTouchEnded(Touch* touch, Event*)
{
    // A touch begun on an earlier board has nothing left to end.
    if (!touching_) return;
    touching_ = false;
    const Vec2 p = playArea_->convertToNodeSpace(touch->getLocation());
    lineEnd_ = p;
    if (lineStarted_ && startedOnDue_) {
        if (TouchablePoint* end = pointAt(p, false)) {
            endedOnPoint_ = true;
            lineEnd_ = end->getPosition();
            if (line_) line_->clear();
            if (end->getNumber() == due_ + 1) {
                // Must read lastCorrect_ before the next line resets it. One red link clears the
                // wrong attempt, so the link after it can score again.
                drawLink(lastCorrect_);
                lastCorrect_ = true;
                ++due_;
                launchPositiveSound();
                // With a chain of 5, the fourth link brings due_ to 5 and no link is left.
                if (due_ == level_.chain) boardComplete();
            } else {
                // Any other point is a fail, the due point itself included, so a mere tap on it
                // counts. The undo runs at once, without the delay.
                ++fails;
                stopEventTemporizer("F");
                touchEndDelay(p);
                lastCorrect_ = false;
            }
            startEventTemporizer();
        }
    }
    if (!lineStarted_) lastCorrect_ = true;
    // Reached by a release in empty space and by a drag begun away from the due point. No fail is
    // counted, but once the undo runs the next right link comes out red.
    if (!endedOnPoint_) {
        undoDone_ = false;
        scheduleOnce([this, p](float) { touchEndDelay(p); }, kUndoDelay, kUndoKey);
    }
}

void VisioMotor2Test::drawLink(bool counted)
{
    if (counted) {
        ++hits;
        stopEventTemporizer("H");
    } else {
        // Right, but after a wrong attempt: drawn red and not scored.
        stopEventTemporizer("F");
        ++redLinks_;
    }
    // The line under the finger becomes the link and stays.
    if (!line_) {
        line_ = DrawNode::create();
        lineContainer_->addChild(line_);
    }
    line_->clear();
    line_->drawSegment(lineStart_, lineEnd_, kLinkRadius, counted ? kGreenLink : kRedLink);
    // Letting go of the node leaves it to the container, so a later undo can't remove a finished
    // link.
    line_ = nullptr;
    ++drawnLinks_;
}

void VisioMotor2Test::boardComplete()
{
    launchPositiveVoice();
    // With the listener off, isListenerEnabled also shuts out the button and rightAnswer during
    // the closing delay.
    listener_->setEnabled(false);
    setBottomButtonShown(false);
    ending_ = true;
    scheduleOnce([this](float) { nextIteration(); }, kBoardDoneDelay, kBoardDoneKey);
}

void VisioMotor2Test::shrinkAway(Vec2 from, Vec2 to, Color4B colour)
{
    // Drawn about its middle, so it shrinks in place.
    const Vec2 middle = (from + to) / 2;
    auto flash = DrawNode::create();
    // Scaling works about the node's own origin, hence the offsets: a line from x 100 to 300 is
    // drawn from -100 to 100 on a node placed at 200.
    flash->drawSegment(from - middle, to - middle, kLinkRadius, colour);
    flash->setPosition(middle);
    flash->runAction(Sequence::create({ScaleTo::create(kShrinkSeconds, 0.0f), RemoveSelf::create()}));
    lineContainer_->addChild(flash);
}

// Called by the delayed undo and directly after a wrong point. A red copy shrinks away while the
// real line is removed at once.
void VisioMotor2Test::touchEndDelay(Vec2 release)
{
    undoDone_ = true;
    if (!lineStarted_) return;
    shrinkAway(lineStart_, release, kRedLink);
    if (line_) line_->removeFromParent();
    line_ = nullptr;
    launchNegativeSound();
    lastCorrect_ = false;
}

// Ends the board early; onNextIteration then logs the links still open as omissions.
void VisioMotor2Test::menuRightBottomCallback(Node*)
{
    if (!isListenerEnabled() || ending_) return;
    setBottomButtonShown(false);
    nextIteration();
}

// ------------------------------------------------------------- the clock

void VisioMotor2Test::timer(float dt)
{
    // Once the last link is made the board's own 2 s end is its only one: a
    // limit reached meanwhile neither ends it again nor counts as expired.
    if (ending_) {
        // The closing delay still adds to playTime, and so to effectiveTime.
        playTime += dt;
        return;
    }
    GenericTest::timer(dt);
}

void VisioMotor2Test::waitAudioInstructions(float)
{
    Log::debug("entra en waitAudioInstructions de Visiomotor2");
    if (isVoicePlaying()) return;
    // Stops this poll before going on, or a later tick would start the second voice or the board
    // again.
    unschedule(kVoicePollKey);
    if (secondVoice_.empty()) {
        nextIteration();
        return;
    }
    playVoice(secondVoice_.c_str());
    schedule(
        [this](float) {
            if (isVoicePlaying()) return;
            unschedule(kSecondVoiceKey);
            nextIteration();
        },
        0.0f, Node::kRepeatForever, kSecondVoiceFirstPoll, kSecondVoiceKey);
}

// --------------------------------------------------------------- the end

void VisioMotor2Test::generateResults()
{
    // Counts each target that did not score, so red links fall in here too: 12 targets and 9 hits
    // give 3.
    omissionFails = numberOfTargets - hits;
    result = calculateResult(0);
    const int answered = hits + fails;
    // With no answers at all the whole time stands as the average, which avoids a division by
    // zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
}

std::optional<framework::Answer> VisioMotor2Test::rightAnswer() const
{
    if (!isListenerEnabled() || ending_ || touching_ || !undoDone_) return std::nullopt;
    const TouchablePoint* from = pointNumbered(due_);
    const TouchablePoint* to = pointNumbered(due_ + 1);
    // The chain check matters when extra points exist: after the last link of a chain of 5, point
    // 6 is found but is not a target.
    if (!from || !to || due_ >= level_.chain) return std::nullopt;
    return framework::Answer::drag(onScreen(from), onScreen(to), std::max(0.0f, avaibleTime - playTime));
}

} // namespace exercises
