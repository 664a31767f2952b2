/*
 * Runs one colour recall trial, from drawing a pattern to scoring what was painted.
 * onNextIteration first builds figures and palette, and hideTestPieces later switches from the
 * show to the answers. Touches and keys both go through pickUp and drop, so painting and the check
 * for a finished pattern exist once. A palette box, its entry in kFigureColors and a figure's
 * colour number share one index, on which picking up, painting and rightAnswer all depend.
 * answerPhase_, waitingForTouch_, dragging_ and carriedByKey_ decide which input counts at a given
 * moment.
 */
#include "exercises/memory/Memory20Test.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/memory/PatternTest.h"
#include "framework/Scale9Fake.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// Drawing order from back to front: a held colour must pass over both figures and palette, and the
// key focus stays visible above even that.
constexpr int kFigureZ = 1, kPaletteZ = 2, kTokenZ = 11, kFocusZ = 12;
// A colour carried by keys rides above the focused figure at this size, so
// the figure and the focus round it stay in sight.
constexpr float kCarriedScale = 0.5f;
// Space left between the edge of the focused figure and the colour carried beside it.
constexpr float kCarriedGap = 16;
// The palette does nothing during the show: it is drawn faded then.
constexpr uint8_t kIdlePaletteOpacity = 90;
constexpr float kFadeSeconds = 0.25f;
constexpr float kPulseSeconds = 0.2f;

// A node's rectangle as the drops see it: rotation left out.
Rect unrotatedRect(const Node& n)
{
    // Positions are taken as centres, so half the drawn size is subtracted to reach the lower left
    // corner. The absolute scale keeps width and height positive for a mirrored node: 80 wide at
    // scale -0.5 gives 40. Painting, focus places and dropPointOf share this rectangle, so they
    // agree on where a figure is.
    const Size s = n.getContentSize();
    const float w = s.width * std::abs(n.getScaleX()), h = s.height * std::abs(n.getScaleY());
    return Rect(n.getPosition() - Vec2(w / 2, h / 2), Size(w, h));
}

} // namespace

Memory20Test::Memory20Test() = default;
Memory20Test::~Memory20Test() = default;

// ------------------------------------------------------------------ set-up

bool Memory20Test::init()
{
    // The common parts come first, because visibleSize, titleBackground and the labels are used
    // from here on. The sprite frames must also be loaded before loadConfig, whose pattern rules
    // look frames up by name and would otherwise find none.
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Memory20_Description"));
    functionId = 2;
    testId = 68;
    presentationTotal_ = 0;

    // With swallowing on, a touch that onTouchBegan claims goes no further, while one it declines
    // can still reach other listeners.
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    waitingForTouch_ = false;

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    keyFocus_.attach(this, kFocusZ);

    auto backdrop = framework::Scale9Fake::create();
    backdrop->setContentSize({W / 2, H - T});
    backdrop->setPosition(W / 4, (H - T) / 2);
    addChild(backdrop, 0);
    {
        // The palette covers the mark's corner: it goes left, onto the
        // backdrop's bottom, which the patterns leave free.
        const float b = rBottomButton->getContentSize().height * std::abs(rBottomButton->getScaleY());
        // The rectangle is the palette's area: the right half, from half the button's height up to
        // the title bar, the same bounds buildPalette divides into cells.
        keepWatermarkClearOf(Rect(W / 2, b / 2, W / 2, H - T - b / 2));
        spWaterMark->setLocalZOrder(kFigureZ);
    }

    loadConfig();

    pLabelInstructions->setString(StaticMethods::getString("Memory20_Instruction1"));
    fitLabelIntoRect(pLabelInstructions.get(), pLabelInstructions->getDimensions());
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Memory20_audio1");
    return true;
}

void Memory20Test::loadConfig()
{
    // The base class goes first, since testLevel is read right after it. Levels count from 1, so
    // testLevel must lie in 1 to 10 to stay inside the table.
    GenericTest::loadConfig();
    level_ = &kPatternRecolourLevels[testLevel - 1];
    iterations = 1;
    // 50 s normally, 50 × 20 = 1000 s when self-administered, where the user also decides how long
    // to study the pattern.
    avaibleTime = kPatternRecolourAvailableTime *
                  (getSelfAdministratedTime() == 1 ? kPatternRecolourSelfAdministeredFactor : 1.0f);
    const auto& frames = Director::current()->service<SpriteFrameCache>();
    PatternFile::Rules rules;
    rules.gridSize = kPatternRecolourGrid;
    // A colour each, from nine.
    rules.maxFigures = kFigureColorCount;
    // Names are checked while the frames are loaded, so a pattern naming an unknown picture can be
    // told apart before a figure is made from it.
    rules.knownFrame = [&frames](const std::string& name) { return frames.getSpriteFrameByName(name) != nullptr; };
    // A figure reaching past the left half below the title bar would be
    // under the palette or the bar.
    const Rect half(0, 0, visibleSize.width / 2, visibleSize.height - titleBackground->getContentSize().height);
    // The size is measured without rotation, as the drops measure it, and all four edges must lie
    // within the left half below the title bar. A figure 100 wide centred at x = 40 starts at -10
    // and does not fit.
    rules.fits = [this, &frames, half](const PatternFigure& f) {
        auto frame = frames.getSpriteFrameByName(f.name);
        if (!frame) return false;
        const Size s = frame->getOriginalSize() * std::abs(f.scale);
        const Vec2 at = gridPoint(f.column, f.row);
        return at.x - s.width / 2 >= half.getMinX() && at.x + s.width / 2 <= half.getMaxX() &&
               at.y - s.height / 2 >= half.getMinY() && at.y + s.height / 2 <= half.getMaxY();
    };
    patterns_ = PatternFile::read(kPatternRecolourFile, rules);
}

Vec2 Memory20Test::gridPoint(int column, int row) const
{
    // Columns run leftwards from the centre line and rows downwards, hence both subtractions.
    // Column 2, row 1 lies at W/2 - 100 - 100 = W/2 - 200 and H/2 + 300 - 50 = H/2 + 250.
    return Vec2(visibleSize.width / 2 + kPatternRecolourX0 - kPatternRecolourStep * static_cast<float>(column),
                visibleSize.height / 2 + kPatternRecolourY0 - kPatternRecolourStep * static_cast<float>(row));
}

// ------------------------------------------------------------------ the trial

void Memory20Test::onNextIteration()
{
    // From the second call on, a trial has just ended. Its answers are closed and counted while
    // its figures still exist, and before the base class moves on.
    if (currentIteration > 0) {
        endAnswers();
        hits += calculateNumPiecesOK();
        omissionFails += calculateOmissions();
        effectiveTime += playTime;
    }
    // Stays true when no trial is left to build, so that the closing call does not schedule yet
    // another nextIteration.
    bool shown = true;
    if (currentIteration < iterations) {
        initElements();
        shown = figureCount_ > 0;
    }
    GenericTest::onNextIteration();
    // Nothing to play: the exercise ends after its instruction.
    if (!shown) scheduleOnce([this](float) { nextIteration(); }, 0, kEmptyEndKey);
}

void Memory20Test::initElements()
{
    // Figures must leave the scene as well as the vector, since the parent holds them too. If no
    // pattern is found, the vector stays empty and figureCount_ is 0, which onNextIteration takes
    // as nothing to play.
    for (auto& f : figures_) f->removeFromParent();
    figures_.clear();
    setBottomButtonShown(false);
    if (!generatePieces()) return;
    // Self-administered, the show lasts until a touch or Enter, so the listener must be on now and
    // the show's length is known only then. Otherwise a timer ends it, the length is fixed in
    // advance and touches stay off meanwhile.
    if (getSelfAdministratedTime() == 1) {
        waitingForTouch_ = true;
        showStartLabel();
        touchListener_->setEnabled(true);
    } else {
        scheduleOnce([this](float) { hideTestPieces(); }, kPatternRecolourShowSeconds, kHideKey);
        presentationTotal_ = kPatternRecolourShowSeconds;
        touchListener_->setEnabled(false);
    }
}

std::vector<PatternFigure> Memory20Test::choosePattern(const PatternFile& file, int set, int figures)
{
    // patternsFor settles which set serves the level, and the draw is uniform over what it
    // returns. The empty case has to leave before randomIndex is asked for a number below 0.
    const std::vector<PatternFile::Pattern> fitting = PatternTest::patternsFor(file, set, figures);
    if (fitting.empty()) return {};
    return fitting[static_cast<size_t>(randomIndex(static_cast<int>(fitting.size())))];
}

bool Memory20Test::generatePieces()
{
    // Cleared before the search, so a failed one leaves no count from earlier figures.
    dragging_ = false;
    figureCount_ = 0;
    const std::vector<PatternFigure> pattern = choosePattern(patterns_, level_->patternSet, level_->figures);
    if (pattern.empty()) {
        Log::error("Error: %s", (std::string(kPatternRecolourFile) + ": no pattern of " +
                                 std::to_string(level_->figures) + " figures in set " +
                                 std::to_string(level_->patternSet) + " or below")
                                    .c_str());
        return false;
    }
    // Each figure a colour no earlier one has: a draw among those left.
    std::vector<int> unused;
    // Drawing from the colours left avoids repeats without retrying. From 0 to 8, pick 2 takes
    // colour 2; a second pick of 2 then takes colour 3, which has moved into its place. The list
    // cannot run dry as long as a pattern has at most nine figures, the limit given in loadConfig.
    for (int c = 0; c < kFigureColorCount; ++c) unused.push_back(c);
    for (const PatternFigure& fig : pattern) {
        const size_t pick = static_cast<size_t>(randomIndex(static_cast<int>(unused.size())));
        const int colour = unused[pick];
        unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(pick));
        auto figure = ColorFigure::create(colour, fig.name);
        figure->setScale(fig.scale);
        figure->setRotation(fig.rotation);
        figure->setPosition(gridPoint(fig.column, fig.row));
        addChild(figure, kFigureZ);
        figures_.push_back(figure);
    }
    figureCount_ = static_cast<int>(figures_.size());
    buildPalette();
    return true;
}

void Memory20Test::buildPalette()
{
    // The old boxes go first, so that palette_ keeps exactly nine entries and a box's place in it
    // remains its colour index.
    for (auto& box : palette_) box->removeFromParent();
    palette_.clear();
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    const float b = rBottomButton->getContentSize().height * std::abs(rBottomButton->getScaleY());
    // The grid starts half a button height above the bottom: b/2 plus three cells of (H - T - b/2)
    // / 3 ends exactly at the title bar.
    const Size cell((W / 2) / 3, (H - T - b / 2) / 3);
    // Box 3j + k is column j (left to right), row k (bottom to top).
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) {
            auto box = Sprite::createWithSpriteFrameName("box.png");
            // Box 5 is 3 × 1 + 2: middle column, top row, colour 5. Pushing in loop order gives it
            // index 5 in palette_ as well.
            box->setColor(kFigureColors[3 * j + k]);
            box->setScale(kPaletteBoxScaleX, kPaletteBoxScaleY);
            box->setPosition(W / 2 + (static_cast<float>(j) + 0.5f) * cell.width,
                             (static_cast<float>(k) + 0.5f) * cell.height + b / 2);
            box->setOpacity(kIdlePaletteOpacity);
            addChild(box, kPaletteZ);
            palette_.push_back(box);
        }
    // Gives the keys their places without choosing one, then clears the focus so that none shows
    // until a key is pressed.
    focusPalette(-1);
    keyFocus_.clear();
}

void Memory20Test::hideTestPieces()
{
    // The timer, a touch and Enter all lead here. Once the answers are open, a further call must
    // not turn painted figures white again.
    if (isFinished() || answerPhase_) return;
    if (waitingForTouch_) {
        waitingForTouch_ = false;
        hideStartLabel();
    }
    // Removes the pending end of the show when something else ended it first.
    unschedule(kHideKey);
    // Only the visible colour changes. The figure keeps its colour number, against which drop and
    // isPaintedRight can still judge it.
    for (auto& f : figures_) f->setColor(ui::kWhite);
    for (auto& box : palette_) box->runAction(FadeIn::create(kFadeSeconds));
    showTestPieces();
    answerPhase_ = true;
    // Timing of the first answer starts here, so the show is left out of it.
    startEventTemporizer();
    setBottomButtonShown(true);
    touchListener_->setEnabled(true);
}

void Memory20Test::showTestPieces()
{
    for (auto& f : figures_) {
        f->setOpacity(0);
        f->runAction(FadeIn::create(kFadeSeconds));
    }
}

void Memory20Test::endAnswers()
{
    // Input is closed before the held colour goes back, and the focus is hidden afterwards because
    // dropNothing may have moved it to the palette.
    answerPhase_ = false;
    dropNothing();
    keyFocus_.setShown(false);
    setBottomButtonShown(false);
}

// ---------------------------------------------------------------- answers

void Memory20Test::dropNothing()
{
    // May be called with nothing held. A colour carried by keys returns the focus to its own box,
    // so focusPalette has to run before tokenColor_ is reset.
    if (token_) token_->removeFromParent();
    if (carriedByKey_) focusPalette(tokenColor_);
    token_ = nullptr;
    tokenColor_ = -1;
    dragging_ = false;
    carriedByKey_ = false;
}

int Memory20Test::paletteBoxAt(Vec2 p) const
{
    for (size_t i = 0; i < palette_.size(); ++i)
        if (unrotatedRect(*palette_[i]).containsPoint(p)) return static_cast<int>(i);
    return -1;
}

void Memory20Test::pickUp(int box)
{
    // box must be a valid palette index; at() throws otherwise. The box itself stays in place and
    // a copy of it travels, so one colour can be used repeatedly.
    const Sprite& from = *palette_.at(static_cast<size_t>(box));
    dragging_ = true;
    tokenColor_ = box;
    token_ = Sprite::createWithSpriteFrameName("box.png");
    token_->setScale(kPaletteBoxScaleX, kPaletteBoxScaleY);
    token_->setPosition(from.getPosition());
    token_->setColor(from.getColor());
    addChild(token_, kTokenZ);
    // A short pulse marks the pick: the scale grows by 1.3, then shrinks by 0.8, ending at 1.3 ×
    // 0.8 = 1.04 times the start.
    token_->runAction(Sequence::create(ScaleBy::create(kPulseSeconds, 1.3f), ScaleBy::create(kPulseSeconds, 0.8f)));
}

bool Memory20Test::onTouchBegan(Touch* touch, Event*)
{
    if (isFinished()) return false;
    if (answerPhase_) {
        // A touch beside the palette is declined, leaving it for other listeners such as the
        // button's.
        const int box = paletteBoxAt(touch->getLocation());
        if (box < 0) return false;
        // A colour still held (carried by keys, or a drag whose end was lost
        // to a pause) gives way: the new touch takes its own.
        dropNothing();
        pickUp(box);
        lastTouch_ = touch->getLocation();
        return true;
    }
    if (waitingForTouch_) {
        // The moment of the touch ends the show, so playTime so far is what generateResults later
        // subtracts.
        presentationTotal_ = playTime;
        hideTestPieces();
        // Claimed, so the rest of this touch reaches nothing else; it carries
        // no colour.
        return true;
    }
    return false;
}

void Memory20Test::onTouchMoved(Touch* touch, Event*)
{
    if (!token_ || carriedByKey_) return;
    // Moves by the finger's step instead of jumping to it, which keeps the grip: a token at (500,
    // 200) with the finger going from (510, 190) to (530, 200) moves to (520, 210).
    token_->setPosition(token_->getPosition() + (touch->getLocation() - lastTouch_));
    lastTouch_ = touch->getLocation();
}

void Memory20Test::onTouchEnded(Touch* touch, Event*)
{
    if (!token_ || carriedByKey_) return;
    // The finger's position decides what is painted, not the token's centre.
    drop(touch->getLocation());
}

void Memory20Test::drop(Vec2 at)
{
    // Every figure whose rectangle holds the point takes the colour, so overlapping figures can be
    // painted together. A wrong colour stays visible and can be painted over later; the final
    // score looks at the colours left at the end.
    const Color3B colour = token_->getColor();
    for (auto& f : figures_) {
        if (!unrotatedRect(*f).containsPoint(at)) continue;
        if (colour == kFigureColors[f->getColorNumber()]) {
            Log::debug("Correcto");
            f->setColor(kFigureColors[f->getColorNumber()]);
            stopEventTemporizer("H");
        } else {
            Log::debug("Incorrecto");
            f->setColor(colour);
            stopEventTemporizer("F");
        }
    }
    // Restarted even when nothing was hit, so the next answer is timed from this drop.
    startEventTemporizer();
    // The token must be gone before the trial can end below.
    dropNothing();
    if (calculateNumPiecesOK() == figureCount_) {
        launchPositiveSound();
        launchPositiveVoice();
        setBottomButtonShown(false);
        nextIteration();
    }
}

int Memory20Test::calculateNumPiecesOK() const
{
    return static_cast<int>(std::count_if(figures_.begin(), figures_.end(), [](const auto& f) { return f->isPaintedRight(); }));
}

int Memory20Test::calculateOmissions()
{
    int white = 0;
    for (auto& f : figures_)
        if (f->isWhite()) {
            // A figure still white was never painted. One painted wrongly is no omission and ends
            // up among the fails.
            ++white;
            stopEventTemporizer("O");
        }
    return white;
}

void Memory20Test::menuRightBottomCallback(Node*)
{
    // Keeps a press during the show from ending the trial.
    if (!answerPhase_) return;
    nextIteration();
}

// -------------------------------------------------------------------- keys

void Memory20Test::focusPalette(int box)
{
    // Places are added in palette_ order, because onKeyPressed uses the index it gets back as a
    // box number. A negative box leaves the focus unchosen.
    std::vector<framework::KeyFocus::Place> places;
    for (auto& b : palette_) places.push_back({b->getPosition(), unrotatedRect(*b).size});
    framework::KeyFocus::rowsByHeight(places);
    keyFocus_.setPlaces(std::move(places));
    if (box >= 0) keyFocus_.focus(box);
}

void Memory20Test::focusFigures()
{
    // From here until the drop, the same focus walks the figures, and its index means an entry of
    // figures_.
    std::vector<framework::KeyFocus::Place> places;
    for (auto& f : figures_) places.push_back({f->getPosition(), unrotatedRect(*f).size});
    framework::KeyFocus::rowsByHeight(places);
    keyFocus_.setPlaces(std::move(places));
    keyFocus_.focus(0);
}

void Memory20Test::onKeyPressed(KeyCode key, Event*)
{
    // Enter does here what a touch does in the waiting show, including fixing the show's length
    // before hideTestPieces.
    if (!isFinished() && waitingForTouch_ && framework::KeyFocus::isEnter(key)) {
        framework::KeyFocus::lockOut(*this);
        presentationTotal_ = playTime;
        hideTestPieces();
        return;
    }
    if (isFinished() || !answerPhase_ || !framework::KeyFocus::isPathKey(key)) return;
    // A finger holds the colour: keys wait for its drop.
    if (dragging_ && !carriedByKey_) return;
    framework::KeyFocus::lockOut(*this);
    keyFocus_.setShown(true);
    // A result of 0 or more means a place was chosen; a negative one means at most that the focus
    // moved. While a colour is carried, the first drops it and the second makes it follow the
    // focus.
    const int i = keyOverPlaces(keyFocus_, key);
    if (carriedByKey_) {
        if (i >= 0) {
            drop(figures_.at(static_cast<size_t>(i))->getPosition());
            return;
        }
        carryOver(keyFocus_.index());
        return;
    }
    if (i < 0) return;
    pickUp(i);
    carriedByKey_ = true;
    // The pick-up pulse has to stop first, or it would go on changing the scale set next. The
    // carried token is 1.5 × 0.5 = 0.75 by 1.2 × 0.5 = 0.6.
    token_->stopAllActions();
    token_->setScale(kPaletteBoxScaleX * kCarriedScale, kPaletteBoxScaleY * kCarriedScale);
    focusFigures();
    carryOver(0);
}

void Memory20Test::carryOver(int figure)
{
    // Nothing to place when no colour is held or no figure has the focus.
    if (!token_ || figure < 0) return;
    const Rect f = unrotatedRect(*figures_.at(static_cast<size_t>(figure)));
    const Rect t = unrotatedRect(*token_);
    const float top = visibleSize.height - titleBackground->getContentSize().height;
    // Above the figure, or below it where the title bar is too near.
    float y = f.getMaxY() + kCarriedGap + t.size.height / 2;
    // With a figure from 500 to 600 and a token 40 high, y is 600 + 16 + 20 = 636 and the token's
    // top 656. If the title bar begins at 650, it goes below instead, at 500 - 16 - 20 = 464.
    if (y + t.size.height / 2 > top) y = f.getMinY() - kCarriedGap - t.size.height / 2;
    token_->setPosition(f.origin.x + f.size.width / 2, y);
}

// ------------------------------------------------------------ the players

Vec2 Memory20Test::dropPointOf(size_t i) const
{
    // drop paints every figure under the point, so an answer meant for one figure needs a spot
    // that the others leave free.
    const Rect own = unrotatedRect(*figures_[i]);
    auto clear = [&](Vec2 p) {
        for (size_t k = 0; k < figures_.size(); ++k)
            if (k != i && unrotatedRect(*figures_[k]).containsPoint(p)) return false;
        return true;
    };
    // The centre, or the first free point of a 5 × 5 sweep of the figure.
    const Vec2 centre = own.origin + Vec2(own.size.width / 2, own.size.height / 2);
    if (clear(centre)) return centre;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) {
            // The samples lie at 10, 30, 50, 70 and 90 % of each side, away from the edges: a = 1,
            // b = 4 is 30 % across and 90 % up.
            const Vec2 p(own.getMinX() + own.size.width * (0.1f + 0.2f * static_cast<float>(a)),
                         own.getMinY() + own.size.height * (0.1f + 0.2f * static_cast<float>(b)));
            if (clear(p)) return p;
        }
    return centre;
}

std::optional<framework::Answer> Memory20Test::rightAnswer() const
{
    // No answer is offered while a finger holds a colour or input is disabled. A colour carried by
    // keys does not prevent one, since a new touch replaces it.
    if (!answerPhase_ || (dragging_ && !carriedByKey_) || !Director::current()->getEventDispatcher().isEnabled()) return {};
    for (size_t i = 0; i < figures_.size(); ++i) {
        if (figures_[i]->isPaintedRight()) continue;
        // The colour number doubles as the palette index. Figures already right are skipped, so
        // repeated calls work through the rest in order.
        const Vec2 from = palette_.at(static_cast<size_t>(figures_[i]->getColorNumber()))->getPosition();
        return framework::Answer::drag(from, dropPointOf(i), std::max(0.0f, avaibleTime - playTime));
    }
    return {};
}

// ----------------------------------------------------------------- the end

void Memory20Test::generateResults()
{
    GenericTest::generateResults();
    // These values replace those of the base class. Of 5 figures with 3 right and 1 white, 5 - 3 -
    // 1 = 1 counts as a fail.
    numberOfTargets = figureCount_ * iterations;
    fails = std::max(0, numberOfTargets - hits - omissionFails);
    // Looking is not answering: 34 s played with a 10 s show leaves 24 s, or 8 s per hit for 3
    // hits. Without hits the whole time stands, which avoids dividing by zero.
    effectiveTime = std::max(0.0f, effectiveTime - presentationTotal_);
    averageReactionTime = hits > 0 ? effectiveTime / static_cast<float>(hits) : effectiveTime;
    result = calculateResult(0);
}

} // namespace exercises
