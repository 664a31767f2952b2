/*
 * Runs a find-the-model test: a triangle is shown in the centre, fades out, then flies in among
 * others with different codes, and the user picks it by touch or key. A trial goes from
 * onNextIteration through initElements, hideElements, showElements and secondPhase, linked by
 * keyed timers, and ends in an answer, a time-out or a skip. Index 0 of triangles_ is both the
 * model and the right answer, and placement_ uses the same indices. memorising_ and touchesOn_
 * decide together what a touch or key does: end the look at the model, choose, or nothing.
 */
#include "exercises/executive/ExecFuncs6Test.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;

namespace {

struct TriangleLevel {
    // Counts the model too, so 3 means the model and two others.
    int triangles;
    // Handed to codeCount, so it sets how many codes a trial can draw from.
    int complexity;
    float scale;
    // Ignored when self-administered, where a touch or key ends the look instead.
    float modelTime;   // D, s
    float answerTime;  // A, s
};

// Row 0 is level 1. Levels 8 to 10 share the pace of the model, and levels 9 and 10 differ from
// each other only in the answer time, 7 s against 5 s.
constexpr TriangleLevel kLevels[10] = {
    // triangles complexity scale D A
    {3, 1, 1.0f, 5, 10},
    {4, 1, 1.0f, 5, 10},
    {4, 2, 1.0f, 5, 10},
    {5, 2, 1.0f, 5, 10},
    {4, 3, 1.0f, 5, 10},
    {6, 3, 0.7f, 5, 10},
    {8, 3, 0.7f, 5, 10},
    {6, 4, 0.7f, 5, 10},
    {8, 4, 0.7f, 5, 7},
    {8, 4, 0.7f, 5, 5},
};

// Self-administered: the answer waits for the user.
constexpr float kSelfAdministeredFactor = 100;

constexpr float kFadeSeconds = 0.5f;
// kFlyInSeconds must stay at least as long as the other two: answers open 1.0 s after the start,
// when the 0.3 s flight and the 0.5 s turn are over.
constexpr float kFlySeconds = 0.3f, kTurnSeconds = 0.5f, kFlyInSeconds = 1.0f;
constexpr float kSecondVoiceDelay = 0.5f, kSecondVoicePoll = 1.0f, kShowDelay = 1.0f;
constexpr float kSolutionMoveSeconds = 0.5f;
constexpr float kKeyShrink = 0.75f;
constexpr unsigned char kKeyPickOpacity = 100;
// For a wrong pick; the model goes one higher, so it stays on top where the two overlap.
constexpr int kFrontZ = 50;

constexpr const char* kHideKey = "hideElements";
constexpr const char* kWaitAudio2Key = "waitAudio2";
constexpr const char* kShowKey = "showElements";
constexpr const char* kSecondPhaseKey = "secondPhase";
constexpr const char* kAfterAnswerKey = "afterAnswer";
// Left out of the keys that onNextIteration cancels: input is off while this timer is pending, and
// cancelling it would leave input off.
constexpr const char* kKeyLockKey = "activateKeyListener";

// Acts on the director's whole dispatcher, so a key lock-out holds back touches as well as keys.
void setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }
bool isInputEnabled() { return Director::current()->getEventDispatcher().isEnabled(); }

} // namespace

// ---------------------------------------------------------------- set-up

bool ExecFuncs6Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("Triangles.plist");
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("ExecFuncs6_Description"));
    functionId = 4;
    testId = kTestId;

    playPanel_ = Layer::create();
    // Leaves out the width of the bottom-right button plus 50 and the height of the title, so
    // triangles placed inside the panel do not run under either.
    playPanel_->setContentSize(
        {W - rBottomButton->getContentSize().width - 50, H - titleBackground->getContentSize().height});
    playPanel_->setPosition(visibleOrigin);
    addChild(playPanel_, 3);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    pointer_.attach(*this, {W / 2, H / 2});

    loadConfig();

    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    // Set before the timer starts, so that time before the first answers open is not added to
    // effectiveTime.
    memorising_ = true;
    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("ExecFuncs6_audio1");
    return true;
}

void ExecFuncs6Test::loadConfig()
{
    GenericTest::loadConfig();
    // Levels outside the table use its nearest row: level 0 reads row 0 and level 12 reads row 9.
    const TriangleLevel& level = kLevels[std::clamp(testLevel, 1, 10) - 1];
    iterations = kTrials;
    triangleCount_ = level.triangles;
    complexity_ = level.complexity;
    levelScale_ = level.scale;
    modelTime_ = level.modelTime;
    answerTime_ = level.answerTime;
    // At level 1 this turns 10 s into 1000 s, a limit that still exists but is hardly ever
    // reached.
    if (getSelfAdministratedTime() == 1) answerTime_ *= kSelfAdministeredFactor;
    // The time limit is set when a trial's answers open (secondPhase): a
    // limit counted from the trial's start would let the first trial's
    // second voice, when long, run into the next trial.
    avaibleTime = 0;
    pLabelInstructions->setString(StaticMethods::getString("ExecFuncs6_Instruction1"));
}

// ------------------------------------------------------------ the trials

void ExecFuncs6Test::onNextIteration()
{
    // Whatever the last trial still had pending belongs to it.
    for (const char* key : {kHideKey, kWaitAudio2Key, kShowKey, kSecondPhaseKey, kAfterAnswerKey}) unschedule(key);
    // No new trial is built once the count has reached iterations, but the base still gets its
    // call so that it can act on the end.
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

// Builds a trial and leaves it in the memorising phase. The places for the later search are
// already worked out here, by posElements, though only the model is visible yet.
void ExecFuncs6Test::initElements()
{
    pLabelInstructions->setString(StaticMethods::getString("ExecFuncs6_Instruction1"));
    touchesOn_ = false;
    setBottomButtonShown(false);
    playPanel_->removeAllChildren();
    triangles_.clear();
    pointer_.setShown(false);
    focus_ = -1;
    // Zero means no limit; timer checks for it, so the look at the model cannot time out.
    avaibleTime = 0;

    const int codes = ExecFuncs6Triangle::codeCount(complexity_);
    targetCode_ = randomIndex(codes);
    triangles_.push_back(ExecFuncs6Triangle::create(targetCode_, complexity_));
    for (int i = 1; i < triangleCount_; ++i) {
        int code;
        // Redraws until the code differs from the target, which keeps the right answer unique. The
        // others may repeat among themselves. The loop needs at least two codes to end.
        do code = randomIndex(codes);
        while (code == targetCode_);
        triangles_.push_back(ExecFuncs6Triangle::create(code, complexity_));
    }
    for (auto& t : triangles_) playPanel_->addChild(t);
    posElements();

    if (getSelfAdministratedTime() == 1) {
        // The model stays until a touch or a key.
        showStartLabel();
        // With memorising_ true, this lets a touch or key end the look but not choose a triangle.
        touchesOn_ = true;
    } else {
        scheduleOnce([this](float) { hideElements(); }, modelTime_, kHideKey);
    }
    memorising_ = true;
}

// Parks the triangles outside the panel's lower left corner, stores their destinations for
// showElements, then brings the model alone to the centre and fades it in.
void ExecFuncs6Test::posElements()
{
    const float width = triangles_.empty() ? 0 : triangles_[0]->getContentSize().width;
    const float cell = (width + kCellMargin) * levelScale_;
    for (auto& t : triangles_) t->setPosition(-cell, -cell);
    placement_ = placePoints(playPanel_->getContentSize(), cell, static_cast<int>(triangles_.size()));
    // If the grid had to shrink its cells, the pieces shrink in the same ratio: scale 0.7 with a
    // cell cut from 200 to 150 gives 0.7 * 150 / 200 = 0.525.
    pieceScale_ = cell > 0 ? levelScale_ * placement_.cell / cell : levelScale_;

    ExecFuncs6Triangle& model = *triangles_[0];
    const Size panel = playPanel_->getContentSize();
    model.setPosition(panel.width / 2, panel.height / 2);
    model.setScale(kModelScale);
    model.setOpacity(0);
    model.runAction(FadeIn::create(kFadeSeconds));
}

// Returns centres in panel coordinates, at least one cell apart in x or in y. It tries random
// points first, starting over when a round gets stuck, and falls back to a shuffled grid. A count
// or cell of zero or less gives no points.
ExecFuncs6Test::Placement ExecFuncs6Test::placePoints(Size panel, float cell, int count)
{
    Placement out;
    out.cell = cell;
    if (count <= 0 || cell <= 0) return out;
    // Centres keep half a cell from each edge: a panel 1000 wide with a cell of 200 allows x from
    // 100 to 900. A negative span means not even one cell fits.
    const float spanX = panel.width - cell, spanY = panel.height - cell;
    // Random points only where one cell fits at all.
    for (int round = 0; spanX >= 0 && spanY >= 0 && round < kRandomRestarts; ++round) {
        out.points.clear();
        // Counted over the whole round, not per point, so a crowded layout is dropped after
        // kRejectedDraws misses in total.
        int rejected = 0;
        while (static_cast<int>(out.points.size()) < count && rejected < kRejectedDraws) {
            const float x = cell / 2 + randomFraction() * spanX;
            const float y = cell / 2 + randomFraction() * spanY;
            // Two squares overlap only when both distances are under a cell. With a cell of 200,
            // (100, 100) and (310, 120) are fine, since 210 apart in x is enough.
            const bool crowded = std::any_of(out.points.begin(), out.points.end(), [&](Vec2 q) {
                return std::fabs(x - q.x) < cell && std::fabs(y - q.y) < cell;
            });
            if (crowded)
                ++rejected;
            else
                out.points.push_back({x, y});
        }
        if (static_cast<int>(out.points.size()) == count) return out;
        ++out.restarts;
    }

    // Cells of a grid over the panel; when even that holds too few, the
    // rows and columns that give the largest cell that holds them all.
    out.grid = true;
    int columns = panel.width > 0 ? static_cast<int>(panel.width / cell) : 0;
    int rows = panel.height > 0 ? static_cast<int>(panel.height / cell) : 0;
    if (columns * rows < count) {
        float best = 0;
        // For 5 triangles on 900 by 600, one row gives cells of 180, two rows of three give 300
        // and three rows of two give 200, so two rows win. On a tie the fewer rows stay.
        for (int r = 1; r <= count; ++r) {
            // Rounds up, so r rows of c columns hold at least count cells: 5 in 2 rows needs 3
            // columns.
            const int c = (count + r - 1) / r;
            const float size = std::min(panel.height / static_cast<float>(r), panel.width / static_cast<float>(c));
            if (size > best) {
                best = size;
                rows = r;
                columns = c;
            }
        }
        out.cell = best;
    }
    std::vector<int> cells(static_cast<size_t>(columns * rows));
    for (size_t k = 0; k < cells.size(); ++k) cells[k] = static_cast<int>(k);
    // Shuffles the cell numbers in place, so the first count entries are distinct cells in random
    // order.
    for (size_t k = cells.size(); k > 1; --k) std::swap(cells[k - 1], cells[static_cast<size_t>(randomIndex(static_cast<int>(k)))]);
    // Spreads the cells over the full panel: width 1000 with a cell of 300 gives 3 columns, 333.3
    // apart. The step is never below the cell, so pieces still do not touch.
    const float stepX = panel.width / static_cast<float>(columns), stepY = panel.height / static_cast<float>(rows);
    out.points.clear();
    for (int k = 0; k < count; ++k) {
        const int c = cells[static_cast<size_t>(k)];
        // Cell numbers run along a row first: with 3 columns, cell 4 is column 1, row 1, and the
        // added half gives its centre.
        out.points.push_back({(static_cast<float>(c % columns) + 0.5f) * stepX, (static_cast<float>(c / columns) + 0.5f) * stepY});
    }
    return out;
}

// Reached from the model's timer or from a touch or key. Closing touchesOn_ first keeps a second
// touch from starting the sequence again; memorising_ stays true until secondPhase.
void ExecFuncs6Test::hideElements()
{
    touchesOn_ = false;
    // The fade-in may still be running when the user ends the look early, and would compete with
    // the fade-out.
    triangles_[0]->stopAllActions();
    triangles_[0]->runAction(FadeOut::create(kFadeSeconds));
    pLabelInstructions->setString(StaticMethods::getString("ExecFuncs6_Instruction2"));
    if (currentIteration == 1)
        runAudio2();
    else
        scheduleOnce([this](float) { showElements(); }, kShowDelay, kShowKey);
}

void ExecFuncs6Test::runAudio2()
{
    playVoice("ExecFuncs6_audio2");
    // Repeats until waitAudio2 cancels it, once the voice is silent. A voice that never starts
    // counts as silent, so the trial still goes on.
    schedule([this](float dt) { waitAudio2(dt); }, kSecondVoicePoll, kRepeatForever, kSecondVoiceDelay, kWaitAudio2Key);
}

void ExecFuncs6Test::waitAudio2(float)
{
    if (isVoicePlaying()) return;
    // Without this, showElements would run again at each poll.
    unschedule(kWaitAudio2Key);
    showElements();
}

void ExecFuncs6Test::showElements()
{
    const float W = visibleSize.width, H = visibleSize.height;
    ExecFuncs6Triangle& model = *triangles_[0];
    // A leftover fade-out would pull the opacity set below back down.
    model.stopAllActions();
    // The model starts off the panel as the others do, so its flight does not begin at the centre
    // and betray it.
    model.setPosition(-W / 2, -H / 2);
    model.setOpacity(255);
    for (size_t i = 0; i < triangles_.size(); ++i) {
        ExecFuncs6Triangle& t = *triangles_[i];
        t.setScale(pieceScale_);
        t.runAction(EaseOut::create(MoveTo::create(kFlySeconds, placement_.points[i]), 3.0f));
        // Each triangle gets its own random final angle, so the model must be known by its pattern
        // and not by how it was turned.
        t.runAction(EaseOut::create(RotateTo::create(kTurnSeconds, 360 + randomFraction() * 1080), 3.0f));
    }
    scheduleOnce([this](float) { secondPhase(); }, kFlyInSeconds, kSecondPhaseKey);
}

void ExecFuncs6Test::secondPhase()
{
    memorising_ = false;
    setBottomButtonShown(true);
    touchesOn_ = true;
    startEventTemporizer();
    // An absolute point on the play clock: opening at 42 s with 7 s to answer gives 49.
    avaibleTime = playTime + answerTime_;
}

// --------------------------------------------------------------- answers

int ExecFuncs6Test::triangleAt(Vec2 p) const
{
    return TrianglePiece::nearestHolding(triangles_, playPanel_->convertToNodeSpace(p), false);
}

bool ExecFuncs6Test::onTouchBegan(Touch* touch, Event*)
{
    if (!touchesOn_ || isFinished()) return false;
    if (memorising_) {
        hideStartLabel();
        hideElements();
        return false;
    }
    const int chosen = triangleAt(touch->getLocation());
    if (chosen >= 0) choose(chosen, false);
    return false;
}

// Scores the pick through manageResponse, which also starts the solution animation. A wrong pick
// then gets a movement of its own, so this order matters.
void ExecFuncs6Test::choose(int index, bool byKey)
{
    touchesOn_ = false;
    pointer_.setShown(false);
    ExecFuncs6Triangle& t = *triangles_[static_cast<size_t>(index)];
    const bool correct = t.getPieceCode() == targetCode_;
    manageResponse(correct);
    if (correct) return;
    // The pick comes to the front and stands beside the solution, dimmed as
    // the other triangles are (a pick by key, fainter, shrinks first).
    const Size panel = playPanel_->getContentSize();
    // Drops the dimming that showSolution has just started on this triangle, since the pick fades
    // in its own way.
    t.stopAllActions();
    t.setLocalZOrder(kFrontZ);
    auto beside = Spawn::create({EaseInOut::create(MoveTo::create(kSolutionMoveSeconds,
                                                                  {panel.width + t.getContentSize().width / 2, panel.height / 2}),
                                                   3.0f),
                                 RotateTo::create(kSolutionMoveSeconds, 0), ScaleTo::create(kSolutionMoveSeconds, kWrongScale)});
    if (!byKey) {
        t.runAction(Spawn::create({beside, FadeTo::create(kSolutionMoveSeconds, static_cast<uint8_t>(kDimmed))}));
        return;
    }
    t.setOpacity(kKeyPickOpacity);
    // The shrink runs before the move, so a key pick takes twice kSolutionMoveSeconds, 1 s, to
    // arrive.
    t.runAction(Sequence::create(EaseInOut::create(ScaleBy::create(kSolutionMoveSeconds, kKeyShrink), 2.0f), beside));
}

void ExecFuncs6Test::manageResponse(bool correct)
{
    touchesOn_ = false;
    if (correct) {
        launchPositiveSound();
        ++hits;
        stopEventTemporizer("H");
    } else {
        launchNegativeSound();
        ++fails;
        stopEventTemporizer("F");
    }
    showSolution();
    scheduleOnce([this](float) { nextIteration(); }, kSolutionSeconds, kAfterAnswerKey);
}

// Shared by answers and time-outs. It only shows the solution; the move to the next trial comes
// from manageResponse's timer or, after a time-out, from the base timer.
void ExecFuncs6Test::showSolution()
{
    touchesOn_ = false;
    setBottomButtonShown(false);
    pointer_.setShown(false);
    const Size panel = playPanel_->getContentSize();
    ExecFuncs6Triangle& model = *triangles_[0];
    model.setLocalZOrder(kFrontZ + 1);
    model.runAction(EaseInOut::create(MoveTo::create(kSolutionMoveSeconds, {panel.width / 2, panel.height / 2}), 3.0f));
    model.runAction(RotateTo::create(kSolutionMoveSeconds, 0));
    model.runAction(ScaleTo::create(kSolutionMoveSeconds, kSolutionScale));
    for (size_t i = 1; i < triangles_.size(); ++i)
        triangles_[i]->runAction(FadeTo::create(kSolutionMoveSeconds, static_cast<uint8_t>(kDimmed)));
    // The solution is not the user's time. timer keeps adding to effectiveTime while it shows, so
    // taking it off in advance cancels out, and totalSpentTime records it instead.
    playTime -= kSolutionSeconds;
    effectiveTime -= kSolutionSeconds;
    totalSpentTime += kSolutionSeconds;
}

void ExecFuncs6Test::timer(float dt)
{
    if (!memorising_) effectiveTime += dt;
    // Tested before the base timer runs, so the solution is up before the base can act on the
    // limit. showSolution closes touchesOn_, which makes this happen once per trial.
    if (touchesOn_ && avaibleTime > 0 && playTime + dt > avaibleTime) {
        stopEventTemporizer("O");
        showSolution();
    }
    // About kSolutionSeconds later (they were taken off the play time) the
    // base moves on to the next trial.
    GenericTest::timer(dt);
}

// Skips the trial: neither a hit nor a fail is counted, no solution is shown, and the event is
// closed with the same code as a time-out.
void ExecFuncs6Test::menuRightBottomCallback(Node*)
{
    if (!isAnswerOpen()) return;
    touchesOn_ = false;
    setBottomButtonShown(false);
    pointer_.setShown(false);
    stopEventTemporizer("O");
    nextIteration();
}

// ------------------------------------------------------------------ keys

std::vector<Vec2> ExecFuncs6Test::trianglePoints() const
{
    std::vector<Vec2> points;
    for (auto& t : triangles_) points.push_back(t->getPosition());
    return points;
}

// Finds the nearest point in the quarter facing the direction, or returns from when there is none.
// From (0, 0), the point (100, 60) lies to the right, while (100, 100) is on the diagonal and
// belongs to no direction. The starting point has zero offsets and so never matches.
int ExecFuncs6Test::nextElement(const std::vector<Vec2>& points, int from, Direction direction)
{
    if (from < 0 || from >= static_cast<int>(points.size())) return from;
    const Vec2 f = points[static_cast<size_t>(from)];
    int best = from;
    int bestDistance = 10000;
    for (size_t i = 0; i < points.size(); ++i) {
        const float dx = points[i].x - f.x, dy = points[i].y - f.y;
        bool along = false;
        switch (direction) {
        case Direction::Left: along = dx < 0 && std::fabs(dx) > std::fabs(dy); break;
        case Direction::Right: along = dx > 0 && std::fabs(dx) > std::fabs(dy); break;
        case Direction::Up: along = dy > 0 && std::fabs(dy) > std::fabs(dx); break;
        case Direction::Down: along = dy < 0 && std::fabs(dy) > std::fabs(dx); break;
        }
        if (!along) continue;
        const float d = std::hypot(dx, dy);
        if (d < static_cast<float>(bestDistance)) {
            bestDistance = static_cast<int>(d);
            best = static_cast<int>(i);
        }
    }
    return best;
}

int ExecFuncs6Test::nextElementLeft() const { return nextElement(trianglePoints(), focus_, Direction::Left); }
int ExecFuncs6Test::nextElementRight() const { return nextElement(trianglePoints(), focus_, Direction::Right); }
int ExecFuncs6Test::nextElementUp() const { return nextElement(trianglePoints(), focus_, Direction::Up); }
int ExecFuncs6Test::nextElementDown() const { return nextElement(trianglePoints(), focus_, Direction::Down); }

// Gives -1 for an empty list; of triangles with equal x the first one wins.
int ExecFuncs6Test::edgeTriangle(bool leftmost) const
{
    int chosen = -1;
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const float x = triangles_[i]->getPositionX();
        if (chosen < 0 || (leftmost ? x < triangles_[static_cast<size_t>(chosen)]->getPositionX()
                                    : x > triangles_[static_cast<size_t>(chosen)]->getPositionX()))
            chosen = static_cast<int>(i);
    }
    return chosen;
}

void ExecFuncs6Test::focusOn(int index)
{
    // A negative index clears the focus but leaves the pointer as it is.
    focus_ = index;
    if (index < 0) return;
    const ExecFuncs6Triangle& t = *triangles_[static_cast<size_t>(index)];
    // The outline is the triangle's frame: a cell apart, frames never meet.
    pointer_.showOn(t, *playPanel_, t.getContentSize() * t.getScale());
}

void ExecFuncs6Test::activateKeyListener(float) { setInputEnabled(true); }

void ExecFuncs6Test::onKeyPressed(KeyCode key, Event*)
{
    if (!touchesOn_ || isFinished()) return;
    if (memorising_) {
        // Self-administered: any key ends the look at the model, as a touch does.
        hideStartLabel();
        hideElements();
        return;
    }
    const bool press = key == KeyCode::Enter || key == KeyCode::DpadCenter;
    // While the button has the focus, a press works it and any other key goes back to the triangle
    // that focus_ still remembers. Neither starts a lock-out.
    if (continueFocus->isVisible()) {
        if (press) {
            hideContinueFocus(nullptr);
            menuRightBottomCallback(rBottomButton.get());
        } else {
            hideContinueFocus(nullptr);
            pointer_.setShown(focus_ >= 0);
        }
        return;
    }
    std::optional<Direction> direction;
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft: direction = Direction::Left; break;
    case KeyCode::Right:
    case KeyCode::DpadRight: direction = Direction::Right; break;
    case KeyCode::Up:
    case KeyCode::DpadUp: direction = Direction::Up; break;
    case KeyCode::Down:
    case KeyCode::DpadDown: direction = Direction::Down; break;
    default: break;
    }
    // Leaves before the lock-out, so unrelated keys do not block input.
    if (!press && !direction) return;
    // At most one key per lock-out.
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    if (press) {
        // A press with nothing focused chooses nothing, though it still starts the lock-out.
        if (focus_ >= 0) choose(focus_, true);
        return;
    }
    // Right and Down count as forward: they start at the leftmost triangle and can lead on to the
    // button. Left and Up start at the rightmost and stop at the last triangle.
    const bool forward = *direction == Direction::Right || *direction == Direction::Down;
    if (focus_ < 0) {
        // The first key starts at an edge of the screen: the list's first
        // triangle is the model's, and would give the answer away.
        focusOn(edgeTriangle(forward));
        return;
    }
    const int next = nextElement(trianglePoints(), focus_, *direction);
    if (next == focus_) {
        // Past the last triangle on the way: the bottom-right button.
        if (forward) {
            pointer_.setShown(false);
            showContinueFocus(nullptr);
        }
        return;
    }
    focusOn(next);
}

Vec2 ExecFuncs6Test::screenPositionOf(int index) const
{
    if (index < 0 || index >= static_cast<int>(triangles_.size())) return {};
    return playPanel_->convertToWorldSpace(triangles_[static_cast<size_t>(index)]->getPosition());
}

// Gives the model's place and the seconds left, never below zero. There is no answer during a key
// lock-out, when a tap would not be delivered.
std::optional<framework::Answer> ExecFuncs6Test::rightAnswer() const
{
    if (!isAnswerOpen() || isFinished() || !isInputEnabled() || triangles_.empty()) return {};
    return framework::Answer::tap(screenPositionOf(0), std::max(0.0f, avaibleTime - playTime));
}

// ---------------------------------------------------------------- the end

void ExecFuncs6Test::generateResults()
{
    numberOfTargets = iterations;
    result = calculateResult(0);
    if (result < 60)
        launchNegativeVoice();
    else
        launchPositiveVoice();
    // Averages the time with answers open over all trials, including skipped and timed-out ones:
    // 30 s over 10 trials gives 3 s.
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : 0;
}

} // namespace exercises
