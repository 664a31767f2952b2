/*
 * Runs a search for the pieces that match a model triangle. Configuration picks a grid level, then
 * each trial draws a target code, fills the grid and steps through timed stages: model large,
 * model set aside, grid open for answers. Touches and arrow keys both end in answerPiece, which
 * compares codes and hands the outcome to manageResponse; that closes the trial once the targets
 * are found or the chances are spent. The order of pieces_ is shared by layout, hit test, focus
 * and hints, so an index means the same piece in all of them. accepting_ gates input and is on
 * only between showGameLayer and the end of the trial.
 */
#include "exercises/perception/Perception6Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/reasoning/DirectionalFocus.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// One level's grid. complexity picks the code table, scale is an upper limit for the pieces, and
// mirrorChance applies only to pieces not already drawn as targets.
struct GridLevel {
    int columns;
    int rows;
    int complexity;
    float scale;
    float mirrorChance;
};

// Row 0 is level 1. The first two rows keep the mirror chance at 0 because complexity 1 has no
// lower shapes to swap.
constexpr GridLevel kLevels[10] = {
    // columns rows complexity scale mirror
    {4, 3, 1, 1.0f, 0.0f},
    {5, 3, 1, 1.0f, 0.0f},
    {5, 4, 2, 0.8f, 0.0f},
    {5, 4, 2, 0.8f, 0.3f},
    {6, 4, 2, 0.8f, 0.6f},
    {6, 4, 2, 0.8f, 1.0f},
    {6, 4, 3, 0.8f, 0.3f},
    {7, 4, 3, 0.7f, 0.6f},
    {8, 4, 4, 0.7f, 0.6f},
    {8, 5, 4, 0.6f, 1.0f},
};

// Self-administered: the grid waits for the user.
constexpr float kSelfAdministeredFactor = 100;

// How far a turned piece reaches from its centre, as a share of its frame's
// width: the triangle's corners, outline included.
constexpr float kTurnedReach = 0.485f;

// Seconds, used as the durations of the actions.
constexpr float kPanelFade = 0.3f, kChancesSlide = 0.3f, kAnswerTurn = 0.2f, kWrongFade = 0.5f;
// Offsets from the panel's mid-height. The frame sits 40 above the model in both places: -75 + 40
// = -35 while large, -60 against -100 once set aside.
constexpr float kModelDrop = 75, kFrameRise = 40, kAsideDrop = 100, kAsideFrameDrop = 60;
// The model and the chances stand this far in from the right edge, as the
// bottom-right button does.
constexpr float kRightMargin = 10;
// Taken off each side of the cell, so the outline is 8 narrower and 8 lower than the cell.
constexpr float kFocusInset = 4;
// The model is drawn over its frame, and both over the grid.
constexpr int kPanelZ = 3, kFrameZ = 9, kModelZ = 10;

// Each delayed step has its own key, so that the key lock-out can be scheduled while another step
// is pending.
constexpr const char* kPosModelKey = "posModel";
constexpr const char* kShowGameKey = "showGameLayer";
constexpr const char* kEndKey = "endTrial";
constexpr const char* kKeyLockKey = "activateKeyListener";

} // namespace

// ---------------------------------------------------------------- set-up

bool Perception6Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("Triangles.plist");
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Perception6_Description"));
    functionId = 9;
    testId = kTestId;

    // The panel leaves 50 free on the left and 50 plus the button's width on the right, with 20
    // below it and 20 under the title.
    const float B = rBottomButton->getContentSize().width, T = titleBackground->getContentSize().height;
    playPanel_ = Layer::create();
    playPanel_->setContentSize({W - B - 100, H - T - 40});
    playPanel_->setPosition(visibleOrigin + Vec2{50, 20});
    // The panel's opacity has to reach its pieces: initElements hides the grid and showGameLayer
    // fades it in through the panel alone.
    playPanel_->setCascadeOpacityEnabled(true);
    addChild(playPanel_, kPanelZ);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // No piece has the focus yet; the first arrow key chooses one.
    pointer_.attach(*this, {W / 2, H / 2});
    focus_ = -1;

    // The chances panel takes its height on screen from playPanel_, so the play panel has to exist
    // by now.
    loadConfig();
    buildChancesPanel();

    auto touches = EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts goes no further to listeners behind this one.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("Perception6_audio1");
    return true;
}

void Perception6Test::buildChancesPanel()
{
    const float W = visibleSize.width, H = visibleSize.height;
    chancesPanel_ = Scale9Fake::create();
    chancesPanel_->setContentSize({W / 8, H / 5});
    const Size s = chancesPanel_->getContentSize();
    // Starts just outside the right edge. showGameLayer moves it left by its width plus
    // kRightMargin, which leaves its right side 10 inside the screen.
    chancesPanel_->setPosition(W + s.width / 2, playPanel_->getContentSize().height - s.height / 2 - 50);
    addChild(chancesPanel_, kModelZ);

    auto caption = Label::createWithTTF(StaticMethods::getString("chances"), ui::kFontBold, 30);
    caption->setColor(Color3B::black());
    caption->setPosition(s.width / 2, s.height - 40);
    chancesPanel_->addChild(caption);
    auto rule = DrawNode::create();
    rule->drawSegment({20, s.height - 60}, {s.width - 20, s.height - 60}, 2.0f, Color4B(0, 0, 0, 255));
    chancesPanel_->addChild(rule, 11);
    // Fitted on two digits: a single character is never shrunk.
    chancesLabel_ = Label::createWithTTF("00", ui::kFontSemiBold, 120);
    chancesLabel_->setColor(ui::kDarkGrey);
    // In the middle of the space under the rule (about a third of the
    // height): clear of the rule on low screens too.
    const float under = s.height - 62;
    chancesLabel_->setPosition(s.width / 2, under / 2);
    chancesPanel_->addChild(chancesLabel_, 10);
    fitLabelIntoRect(caption, {s.width - 30, s.height});
    fitLabelIntoRect(chancesLabel_, {s.width - 30, 0.9f * under});
    // Set after the fitting, so the digit keeps the scale found for "00".
    chancesLabel_->setString(std::to_string(kChances));
}

void Perception6Test::loadConfig()
{
    // The base class loads first, as testLevel is read right after it and the fields below then
    // take this exercise's values.
    GenericTest::loadConfig();
    // Levels outside 1 to 10 use the nearest row: 0 gives the first, 12 the last.
    const GridLevel& level = kLevels[std::clamp(testLevel, 1, 10) - 1];
    iterations = 1;
    // 60 s normally, 6000 s when self-administered.
    avaibleTime = kTrialSeconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    // Holds the number of wrong answers allowed, not the number of other pieces in the grid;
    // manageResponse ends the trial on it.
    numberOfNonTargers = kChances;
    columns_ = level.columns;
    rows_ = level.rows;
    complexity_ = level.complexity;
    levelScale_ = level.scale;
    mirrorChance_ = level.mirrorChance;
    pLabelInstructions->setString(StaticMethods::getString("Perception6_Instruction1"));
}

// ------------------------------------------------------------ the trial

void Perception6Test::onNextIteration()
{
    // Input is shut before anything is rebuilt, and stays shut until showGameLayer.
    accepting_ = false;
    setBottomButtonShown(false);
    pointer_.setShown(false);
    // With one iteration, a call at currentIteration 0 builds the trial and a call at 1 only adds
    // its playing time. The sum must come before initElements, which sets effectiveTime to 0.
    if (currentIteration > 0) effectiveTime += playTime;
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

int Perception6Test::drawIndex(int n) const
{
    // Scales the draw to an index from 0 to n - 1: with n = 12, 0.5 gives 6. The min catches a
    // product that reaches n. n must be at least 1, or the result is -1.
    const float r = Director::current()->getUniformRandom().next01();
    return std::min(static_cast<int>(r * static_cast<float>(n)), n - 1);
}

void Perception6Test::initElements()
{
    accepting_ = false;
    chancesLabel_->setString(std::to_string(numberOfNonTargers));
    effectiveTime = 0;

    const int n = Perception6Triangle::codeCount(complexity_);
    targetCode_ = drawIndex(n);
    // The model and its frame are children of this node, not of the panel, so clearing the panel
    // would leave the old ones on screen.
    if (model_) model_->removeFromParent();
    if (modelFrame_) modelFrame_->removeFromParent();
    model_ = Perception6Triangle::create(targetCode_, complexity_);
    // 0, 120 or 240 degrees, so the model always rests on one of its sides.
    modelRotation_ = static_cast<float>(drawIndex(3) * 120);
    model_->setRotation(modelRotation_);
    addChild(model_, kModelZ);
    modelFrame_ = Scale9Fake::create();
    modelFrame_->setContentSize(model_->getContentSize());
    addChild(modelFrame_, kFrameZ);

    // A turned piece keeps inside its cell: the level's scale, or less on a
    // screen too low (or a grid too wide) for it.
    const Size panel = playPanel_->getContentSize();
    const float cell = std::min(panel.width / static_cast<float>(columns_), panel.height / static_cast<float>(rows_));
    // The width a piece may sweep when turned, 0.97 of its frame. With a frame of 300 that is 291;
    // a cell of 200 then limits the scale to about 0.69, even where the level allows 0.8.
    const float reach = 2 * kTurnedReach * model_->getContentSize().width;
    pieceScale_ = reach > 0 ? std::min(levelScale_, cell / reach) : levelScale_;

    auto& uniform = Director::current()->getUniformRandom();
    // Redraws the whole grid until it holds a target, since a trial without one could not be
    // completed. On the 12 pieces of level 1 a redraw is needed about once in 70 times (0.7 to the
    // power 12). The count restarts with each pass.
    for (bool first = true; first || numberOfTargets == 0; first = false) {
        if (!first) ++refills_;
        numberOfTargets = 0;
        playPanel_->removeAllChildren();
        pieces_.clear();
        for (int i = 0; i < rows_; ++i) {
            for (int j = 0; j < columns_; ++j) {
                int code;
                // The second draw happens only when the first fails. With a mirror chance of 0.6,
                // about 30% of pieces are targets, 42% take the mirror branch and 28% another
                // code.
                if (uniform.next01() < kTargetChance) {
                    code = targetCode_;
                    ++numberOfTargets;
                } else if (uniform.next01() < mirrorChance_) {
                    code = findReverseFigureCode();
                } else {
                    // Ends only if the table has a second code; the smallest one has four. The
                    // mirror's code can come up here too.
                    do code = drawIndex(n);
                    while (code == targetCode_);
                }
                auto piece = Perception6Triangle::create(code, complexity_);
                piece->setScale(pieceScale_);
                playPanel_->addChild(piece);
                pieces_.push_back(piece);
            }
        }
    }
    // Hidden but already laid out while the model is shown.
    playPanel_->setOpacity(0);
    posElements();
}

std::optional<int> Perception6Test::mirrorOf(int targetCode, int complexity)
{
    // At complexity 2, code 0 (Triangle, Circle) gives code 3 (Circle, Triangle). At complexity 3,
    // code 0 has no partner with Circle on the left and Triangle on the right, so the result is
    // empty.
    const auto table = Perception6Triangle::table(complexity);
    const PieceShapes model = TrianglePiece::shapesIn(table, targetCode);
    if (model.lowerLeft == InnerShape::None) return std::nullopt;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].lowerLeft == model.lowerRight && table[i].lowerRight == model.lowerLeft) return static_cast<int>(i);
    return std::nullopt;
}

int Perception6Test::findReverseFigureCode()
{
    // Without a mirror any code of the table may be drawn, the target included. Whichever way the
    // target's code arises, it is counted below, so that numberOfTargets matches the grid and the
    // trial can end on hits.
    const std::optional<int> mirror = mirrorOf(targetCode_, complexity_);
    const int code = mirror ? *mirror : drawIndex(Perception6Triangle::codeCount(complexity_));
    // A mirror image with equal lower shapes is the model itself.
    if (code == targetCode_) ++numberOfTargets;
    return code;
}

void Perception6Test::posElements()
{
    const Size panel = playPanel_->getContentSize();
    const float cw = panel.width / static_cast<float>(columns_), ch = panel.height / static_cast<float>(rows_);
    auto& uniform = Director::current()->getUniformRandom();
    for (size_t k = 0; k < pieces_.size(); ++k) {
        // Pieces were stored row by row from the bottom. With 5 columns, index 7 is row 1, column
        // 2, centred at 2.5 cell widths and 1.5 cell heights.
        const int i = static_cast<int>(k) / columns_, j = static_cast<int>(k) % columns_;
        Perception6Triangle& piece = *pieces_[k];
        piece.setPosition((static_cast<float>(j) + 0.5f) * cw, (static_cast<float>(i) + 0.5f) * ch);
        piece.setRotation(uniform.next01() * 360);
    }
    model_->setPosition(panel.width / 2, panel.height / 2 - kModelDrop);
    model_->setScale(kModelScale);
    modelFrame_->setPosition(panel.width / 2, panel.height / 2 - kModelDrop + kFrameRise);
    modelFrame_->setScale(kModelScale);
    // Starts the timed chain: posModel after 2 s, then showGameLayer 0.5 s later.
    scheduleOnce([this](float) { posModel(); }, kModelShown, kPosModelKey);
}

void Perception6Test::posModel()
{
    const float W = visibleSize.width;
    // 0.4 is half of kAsideScale, so the shrunken model's right side ends kRightMargin from the
    // edge. With a width of 300, its centre is 130 from the edge.
    const float x = W - 0.4f * model_->getContentSize().width - kRightMargin;
    const float h = playPanel_->getContentSize().height;
    model_->runAction(Spawn::create(MoveTo::create(kModelMove, {x, h / 2 - kAsideDrop}), ScaleTo::create(kModelMove, kAsideScale)));
    modelFrame_->runAction(
        Spawn::create(MoveTo::create(kModelMove, {x, h / 2 - kAsideFrameDrop}), ScaleTo::create(kModelMove, kAsideScale)));
    // The model set aside covers the watermark's place on low screens.
    const Size f = modelFrame_->getContentSize() * kAsideScale;
    keepWatermarkClearOf({x - f.width / 2, h / 2 - kAsideFrameDrop - f.height / 2, f.width, f.height});
    // Waits as long as the move takes, so the grid appears once the model is in place.
    scheduleOnce([this](float) { showGameLayer(); }, kModelMove, kShowGameKey);
}

void Perception6Test::showGameLayer()
{
    playPanel_->runAction(FadeIn::create(kPanelFade));
    chancesPanel_->runAction(MoveBy::create(kChancesSlide, {-chancesPanel_->getContentSize().width - kRightMargin, 0}));
    // Answers count from here on, even while the grid is still fading in.
    accepting_ = true;
    startEventTemporizer();
    setBottomButtonShown(true);
    // The time before the grid is no answering time.
    totalSpentTime += playTime;
    playTime = 0;
}

// --------------------------------------------------------------- answers

int Perception6Test::pieceAt(Vec2 p) const
{
    // The pieces are placed in the panel's coordinates, so the touch is converted to them first.
    return TrianglePiece::nearestHolding(pieces_, playPanel_->convertToNodeSpace(p), true);
}

bool Perception6Test::onTouchBegan(Touch* touch, Event*)
{
    // A refused touch is left to other listeners. During play the touch is claimed even when it
    // lands between pieces.
    if (!isAccepting() || isFinished()) return false;
    const int k = pieceAt(touch->getLocation());
    if (k >= 0) answerPiece(k);
    return true;
}

void Perception6Test::answerPiece(int index)
{
    Perception6Triangle& piece = *pieces_[static_cast<size_t>(index)];
    // One answer a piece; a touch nearer an answered one answers nothing.
    if (piece.isChecked()) return;
    // Marked before the answer is handled, so a repeated touch cannot count twice and rightAnswer
    // skips this piece.
    piece.setChecked(true);
    if (piece.getPieceCode() == targetCode_) {
        manageResponse(true);
        piece.drawCheck(modelRotation_);
    } else {
        manageResponse(false);
        piece.runAction(FadeTo::create(kWrongFade, kWrongOpacity));
    }
    // Right or wrong, the piece turns to the model's angle, where the two can be compared
    // directly.
    piece.runAction(RotateTo::create(kAnswerTurn, modelRotation_));
}

void Perception6Test::manageResponse(bool right)
{
    if (right) {
        launchPositiveSound();
        ++hits;
        stopEventTemporizer("H");
    } else {
        launchNegativeSound();
        ++fails;
        stopEventTemporizer("F");
        chancesLabel_->setString(std::to_string(std::max(0, numberOfNonTargers - fails)));
    }
    // Restarted after each answer, so the next event is timed from this one.
    startEventTemporizer();
    // fails grows by one at a time and input closes at the limit, so equality is enough to catch
    // it.
    if (hits == numberOfTargets || fails == numberOfNonTargers) {
        accepting_ = false;
        setBottomButtonShown(false);
        pointer_.setShown(false);
        scheduleOnce([this](float) { nextIteration(); }, kEndDelay, kEndKey);
        // The closing wait is taken off playTime in advance and booked in totalSpentTime instead,
        // so an answer at 20 s leaves 18 before the 2 s wait.
        playTime -= kEndDelay;
        totalSpentTime += kEndDelay;
    }
}

void Perception6Test::menuRightBottomCallback(Node*)
{
    // Tests accepting_ itself, so the short key lock does not block the button. Leaving early
    // turns the targets not found into omissions in generateResults.
    if (!accepting_) return;
    accepting_ = false;
    setBottomButtonShown(false);
    nextIteration();
}

// ------------------------------------------------------------------ keys

std::vector<Vec2> Perception6Test::piecePoints() const
{
    // Answered pieces stay in the list; leaving them out would shift the indices that
    // DirectionalFocus returns.
    std::vector<Vec2> points;
    for (auto& p : pieces_) points.push_back(p->getPosition());
    return points;
}

int Perception6Test::nextElementLeft() const
{
    return DirectionalFocus::nearest(piecePoints(), focus_, DirectionalFocus::Move::Left);
}
int Perception6Test::nextElementRight() const
{
    return DirectionalFocus::nearest(piecePoints(), focus_, DirectionalFocus::Move::Right);
}
int Perception6Test::nextElementUp() const
{
    return DirectionalFocus::nearest(piecePoints(), focus_, DirectionalFocus::Move::Up);
}
int Perception6Test::nextElementDown() const
{
    return DirectionalFocus::nearest(piecePoints(), focus_, DirectionalFocus::Move::Down);
}

void Perception6Test::focusOn(int index)
{
    // Stored even when out of range; in that case no outline is drawn.
    focus_ = index;
    if (index < 0 || index >= static_cast<int>(pieces_.size())) return;
    // The outline is the piece's cell, a little inside it.
    const Size panel = playPanel_->getContentSize();
    const Size cell(panel.width / static_cast<float>(columns_), panel.height / static_cast<float>(rows_));
    pointer_.showOn(*pieces_[static_cast<size_t>(index)], *playPanel_,
                    {std::max(0.0f, cell.width - 2 * kFocusInset), std::max(0.0f, cell.height - 2 * kFocusInset)});
}

void Perception6Test::activateKeyListener(float) { keyLocked_ = false; }

void Perception6Test::onKeyPressed(KeyCode key, Event*)
{
    // isAccepting also covers the key lock, so touches are refused too during the 0.1 s after a
    // key.
    if (!isAccepting() || isFinished()) return;
    using Move = DirectionalFocus::Move;
    const Move move = DirectionalFocus::of(key);
    // While the continue button has the focus, Press uses it and other keys only bring the hand
    // back to the piece it left, without moving on.
    if (continueFocus->isVisible()) {
        hideContinueFocus(nullptr);
        if (move == Move::Press)
            menuRightBottomCallback(rBottomButton.get());
        else
            pointer_.setShown(focus_ >= 0);
        return;
    }
    if (move == Move::None) return;
    // At most one key per lock-out.
    keyLocked_ = true;
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);

    const int last = static_cast<int>(pieces_.size()) - 1;
    const int f = focus_;
    // With no focus yet, Left and Up start from the last piece, Right and Down from the first.
    switch (move) {
    case Move::Left: focusOn(f < 0 ? last : nextElementLeft()); break;
    case Move::Up: focusOn(f < 0 ? last : nextElementUp()); break;
    case Move::Right:
    case Move::Down: {
        if (f < 0) {
            focusOn(0);
            break;
        }
        const int next = move == Move::Right ? nextElementRight() : nextElementDown();
        // The same index back means there is no piece further that way, so the focus passes to the
        // continue button. focus_ is kept for the way back.
        if (next == f) {
            pointer_.setShown(false);
            showContinueFocus(nullptr);
        } else {
            focusOn(next);
        }
        break;
    }
    case Move::Press:
        // Without a focus there is nothing to answer.
        if (f >= 0) answerPiece(f);
        break;
    case Move::None: break;
    }
}

Vec2 Perception6Test::screenPositionOf(int index) const
{
    // An index out of range gives the origin.
    if (index < 0 || index >= static_cast<int>(pieces_.size())) return {};
    return playPanel_->convertToWorldSpace(pieces_[static_cast<size_t>(index)]->getPosition());
}

std::optional<framework::Answer> Perception6Test::rightAnswer() const
{
    if (!isAccepting() || isFinished()) return {};
    for (size_t k = 0; k < pieces_.size(); ++k) {
        const Perception6Triangle& piece = *pieces_[k];
        if (piece.isChecked() || piece.getPieceCode() != targetCode_) continue;
        // The second value is the answer time left: 60 with 12 played gives 48, and it does not go
        // below 0.
        return framework::Answer::tap(screenPositionOf(static_cast<int>(k)), std::max(0.0f, avaibleTime - playTime));
    }
    return {};
}

// ---------------------------------------------------------------- the end

void Perception6Test::generateResults()
{
    // One "O" event is recorded for each target not found: 5 targets and 3 hits give two.
    omissionFails = std::max(0, numberOfTargets - hits);
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    result = calculateResult(1);
    if (result < 60)
        launchNegativeVoice();
    else
        launchPositiveVoice();
    // Wrong answers count in the average as well: 30 s with 4 hits and 1 fail gives 6 s. With no
    // answers the whole time stands, which avoids dividing by zero.
    const int answers = hits + fails;
    averageReactionTime = answers > 0 ? effectiveTime / static_cast<float>(answers) : effectiveTime;
}

} // namespace exercises
