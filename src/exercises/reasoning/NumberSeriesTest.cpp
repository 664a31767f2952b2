/*
 * Runs an exercise in which a number series is laid out as a snake and the player taps the
 * elements where a new copy of the pattern, or a new block, starts. A demonstration plays until a
 * touch or a press reaches finishTuto, which starts the clock and the instruction audio. After
 * that onNextIteration deals a series, showCards reveals it and opens input, and manageTouch,
 * timer or the bottom-right button closes it through endSeries. The member's kind picks the
 * dealing, the tutorial and the closing voice; layout, scoring and keyboard focus are shared.
 */
#include "exercises/reasoning/NumberSeriesTest.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/reasoning/DirectionalFocus.h"
#include "exercises/reasoning/Reasoning5Element.h"
#include "exercises/reasoning/Reasoning6Element.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;
using Move = DirectionalFocus::Move;

namespace {

constexpr Color3B kStart{70, 123, 64};
constexpr Color3B kError{174, 48, 71};
constexpr Color3B kFlash{255, 127, 0};
constexpr float kMarkSeconds = 0.5f;
constexpr float kRevealFrom = 0.3f;
constexpr float kScaleStep = 0.01f;
constexpr float kLeastScale = 0.3f;

// Both ends can come up, hence the + 1: {2, 3} has two outcomes, 2 + 0 and 2 + 1.
int drawIn(Span s) { return s.least + framework::GenericTest::randomIndex(s.most - s.least + 1); }
// Drawn down from the top of the range, as the block table reads.
int drawDown(Span s) { return s.most - framework::GenericTest::randomIndex(s.most - s.least + 1); }

// The tutorial blocks: a pattern of 2 three times, of 3 twice, of 4 three times.
struct TutorialBlock {
    int length;
    int repetitions;
};
// runBlocksTutorial uses fixed indices that rest on these numbers: the blocks start at 0, 6 and
// 12, and the series has 6 + 6 + 12 = 24 elements.
constexpr TutorialBlock kTutorialBlocks[3] = {{2, 3}, {3, 2}, {4, 3}};
// Three copies of four values put the later starts at 4 and 8, the indices runRepeatedTutorial
// points at.
constexpr int kTutorialCopies = 3;
constexpr int kTutorialPattern = 4;

} // namespace

// ---------------------------------------------------------------- set-up

bool NumberSeriesTest::init()
{
    initUICommons();
    Director* d = Director::current();
    auto& frames = d->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    frames.addSpriteFramesWithFile("libraryTutorial.plist");
    setPauseText(StaticMethods::getString(key("_Description")));
    functionId = 7;
    testId = member_.testId;
    loadConfig();
    pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")));

    listenToKeys();

    board_ = Node::create();
    addChild(board_, 2);

    // The keyboard pointer lives as long as the exercise; the tutorial has a
    // hand of its own.
    pointer_ = HandPointer::create();
    pointer_->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(pointer_, HandPointer::kZOrder);
    focusIndex_ = -1;

    tutorialListener_ = EventListenerTouchOneByOne::create();
    tutorialListener_->setSwallowTouches(false);
    tutorialListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBeganTuto(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(tutorialListener_, this);

    playListener_ = EventListenerTouchOneByOne::create();
    playListener_->setSwallowTouches(false);
    playListener_->onTouchBegan = [this](Touch* t, Event*) {
        const Vec2 p = board_->convertToNodeSpace(t->getLocation());
        // An element already touched is skipped, so it cannot take a tap from an untouched one
        // whose box overlaps it.
        for (auto& e : elements_)
            if (!e->getTouched() && e->getBoundingBox().containsPoint(p)) {
                manageTouch(e.get());
                return true;
            }
        return false;
    };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(playListener_, this);
    // Off until showCards. The same switch also tells manageTouch, onKeyPressed and rightAnswer
    // whether play is open.
    playListener_->setEnabled(false);

    // This element is made only to learn the unscaled picture size. One scale, taken from the
    // longest series the level can deal, then serves each iteration, so the elements keep their
    // size from one series to the next.
    const Size image = makeElement("0")->getContentSize();
    elementScale_ = fittingScale(longestSeries(member_.kind, testLevel), image, visibleSize.width, getTop(), getFloor());
    runTutorial();
    setPauseEnabled(false);
    return true;
}

void NumberSeriesTest::loadConfig()
{
    GenericTest::loadConfig();
    if (testLevel < 1 || testLevel > 10) return;
    // The factor stretches only the time limit: level 1 of the repeated kind has 25 seconds, or 25
    // × 50 = 1250 when self-administered.
    const float factor = getSelfAdministratedTime() == 1 ? member_.selfAdministeredFactor : 1.0f;
    if (member_.kind == SeriesKind::Repeated) {
        repeated_ = &kRepeatedLevels[testLevel - 1];
        iterations = repeated_->iterations;
        avaibleTime = repeated_->seconds * factor;
    } else {
        blocks_ = &kBlockLevels[testLevel - 1];
        iterations = blocks_->iterations;
        avaibleTime = blocks_->seconds * factor;
    }
}

Ref<SeriesElement> NumberSeriesTest::makeElement(const std::string& number) const
{
    if (member_.kind == SeriesKind::Repeated) return Reasoning5Element::create(number);
    return Reasoning6Element::create(number);
}

float NumberSeriesTest::getTop() const { return visibleSize.height - titleBackground->getContentSize().height; }

float NumberSeriesTest::getFloor() const
{
    // Above the touch-to-continue strip of the tutorial, which also clears
    // the bottom-right button.
    return startLayer->getPositionY() + startLayer->getContentSize().height + 10;
}

// ------------------------------------------------------------ the series

bool NumberSeriesTest::isUnivocalSerie(const std::vector<std::string>& pattern)
{
    // Tells whether the pattern is free of shorter copies of itself. 1 2 1 2 fails at d = 2; 1 2 1
    // passes, since 2 does not divide 3 and its values are not all equal. An inner repeat would
    // show the player starts that are not dealt as targets.
    const size_t p = pattern.size();
    // A block of length d that divides P and repeats through the pattern;
    // d = 1 is a pattern of one value.
    for (size_t d = 1; d < p; ++d) {
        if (p % d != 0) continue;
        bool repeats = true;
        for (size_t i = d; i < p && repeats; ++i) repeats = pattern[i] == pattern[i - d];
        if (repeats) return false;
    }
    // An empty pattern is refused; a single value passes, because the loop has no d to try.
    return p > 0;
}

// Draws again until isUnivocalSerie accepts. This needs a length of at least 1 and, for longer
// patterns, a range of at least 2: with one digit only, each draw would be all zeros and the loop
// would not end.
std::vector<std::string> NumberSeriesTest::drawPattern(int length, int range)
{
    std::vector<std::string> pattern;
    do {
        pattern.clear();
        for (int i = 0; i < length; ++i) pattern.push_back(std::to_string(randomIndex(range)));
    } while (!isUnivocalSerie(pattern));
    return pattern;
}

NumberSeriesTest::Deal NumberSeriesTest::dealRepeated(const RepeatedLevel& level)
{
    // With P = 4 and N = 10 three copies are dealt, which gives 12 values and the targets 4 and 8.
    const int p = drawIn(level.patternLength);
    const std::vector<std::string> pattern = drawPattern(p, level.digitRange);
    Deal deal;
    // Whole copies only: the last one may run past N.
    while (static_cast<int>(deal.values.size()) < level.length) {
        // The start of the first copy is no target: placeSeries colours it as the given example.
        if (!deal.values.empty()) deal.targets.push_back(static_cast<int>(deal.values.size()));
        deal.values.insert(deal.values.end(), pattern.begin(), pattern.end());
    }
    deal.blocks.push_back({0, p, static_cast<int>(deal.values.size()) / p});
    return deal;
}

std::vector<std::string> NumberSeriesTest::drawBlockValues(bool run, int length)
{
    std::vector<std::string> pattern;
    if (run) {
        // The start is 0 to 80 and the step 2 or 3, so a run of four ends at 80 + 3 × 3 = 89 at
        // most and keeps to two digits.
        const int start = randomIndex(81);
        const int step = 2 + randomIndex(2);
        for (int i = 0; i < length; ++i) pattern.push_back(std::to_string(start + i * step));
    } else {
        for (int i = 0; i < length; ++i) pattern.push_back(std::to_string(randomIndex(100)));
    }
    return pattern;
}

bool NumberSeriesTest::blockContinues(const std::vector<std::string>& previous, const std::vector<std::string>& block)
{
    // Tells whether the block merely carries on the pattern before it, as 5 7 5 7 does after 5 7;
    // its start would then be invisible. Comparing from the pattern's first value is right because
    // a block that another follows holds whole copies: only the last one can be cut.
    if (previous.empty() || block.empty()) return false;
    for (size_t i = 0; i < block.size(); ++i)
        if (block[i] != previous[i % previous.size()]) return false;
    return true;
}

// Draws until the block differs from a continuation of the previous pattern. The return value
// holds count elements and may stop inside a copy; one full copy goes out through pattern, for the
// caller to pass as previous next time.
std::vector<std::string> NumberSeriesTest::drawBlock(const std::vector<std::string>& previous, bool runs, int length,
                                                     int count, std::vector<std::string>& pattern)
{
    std::vector<std::string> block;
    do {
        pattern = drawBlockValues(runs, length);
        block.clear();
        for (int i = 0; i < count; ++i) block.push_back(pattern[static_cast<size_t>(i % length)]);
    } while (blockContinues(previous, block));
    return block;
}

NumberSeriesTest::Deal NumberSeriesTest::dealBlocks(const BlockLevel& level)
{
    Deal deal;
    std::vector<std::string> previous;
    for (int b = 0; b < level.blocks; ++b) {
        const int length = drawDown(level.patternLength);
        const int repetitions = drawDown(level.repetitions);
        const int start = static_cast<int>(deal.values.size());
        // The last block is cut at the limit: after 24 elements, a pattern of 4 repeated 3 times
        // gets 6 places instead of 12.
        const int count = std::min(length * repetitions, kMostBlockElements - start);
        // The series is full, so it ends with fewer blocks than the level names, and without a
        // target that has no element.
        if (count <= 0) break;
        std::vector<std::string> pattern;
        const std::vector<std::string> block = drawBlock(previous, level.runs, length, count, pattern);
        // Only later blocks are targets; the first element of the series is shown as given.
        if (b > 0) deal.targets.push_back(start);
        deal.blocks.push_back({start, length, repetitions});
        deal.values.insert(deal.values.end(), block.begin(), block.end());
        previous = pattern;
    }
    return deal;
}

int NumberSeriesTest::longestSeries(SeriesKind kind, int level)
{
    level = std::clamp(level, 1, 10);
    if (kind == SeriesKind::Repeated) {
        const RepeatedLevel& r = kRepeatedLevels[level - 1];
        int most = 0;
        // Each length is tried, because rounding up to whole copies can make a shorter pattern
        // give the longer series: for N = 10, P = 5 gives 10 elements but P = 3 gives 12.
        for (int p = r.patternLength.least; p <= r.patternLength.most; ++p)
            most = std::max(most, (r.length + p - 1) / p * p);
        return most;
    }
    const BlockLevel& b = kBlockLevels[level - 1];
    // An upper bound, from the longest pattern and the most repetitions: 2 × 2 × 2 = 8 at level 1,
    // while 4 × 4 × 4 = 64 at level 10 is held to 30.
    return std::min(kMostBlockElements, b.blocks * b.patternLength.most * b.repetitions.most);
}

// ------------------------------------------------------------- the snake

std::vector<Vec2> NumberSeriesTest::snakePositions(int count, Size element, float width, float firstRowY)
{
    // For a width of 500 and elements 100 wide, the centres run 50, 150, 250, 350; one element
    // sits below at 350, and the next row starts under it at 350 and runs back to 50.
    const float w = element.width, h = element.height;
    enum class Next { Run, Turn, RowStart };
    std::vector<Vec2> out;
    // Half an element outside the left edge, so the first step puts the first centre at w / 2.
    Vec2 p{-w / 2, firstRowY};
    float direction = 1;
    Next next = Next::Run;
    for (int i = 0; i < count; ++i) {
        const Next now = next;
        switch (now) {
        case Next::Run: p.x += direction * w; break;
        // One h down at the row's end, then the next row 2h below the last.
        case Next::Turn: p.y -= h; break;
        case Next::RowStart:
            p.y -= h;
            direction = -direction;
            break;
        }
        out.push_back(p);
        // This test comes first: a turn leaves x and direction as they were, so the edge test
        // would ask for another turn and the snake would go straight down.
        if (now == Next::Turn)
            next = Next::RowStart;
        else if ((direction > 0 && p.x + 2 * w > width) || (direction < 0 && p.x - w < 0))
            next = Next::Turn;
        else
            next = Next::Run;
    }
    return out;
}

float NumberSeriesTest::fittingScale(int count, Size image, float width, float top, float floor)
{
    // The snake is laid out anew for each scale, since smaller elements also mean more of them per
    // row. The first scale whose lowest edge stays on or above the floor wins; if none does, the
    // least scale is returned whether it fits or not.
    for (float s = kMostScale; s > kLeastScale; s -= kScaleStep) {
        const Size e{image.width * s, image.height * s};
        // The first row's centre lies 0.75 of a height below the top, which leaves a gap of a
        // quarter. placeSeries uses the same offset, and the two must agree or the scale found
        // here would not fit.
        const std::vector<Vec2> ps = snakePositions(count, e, width, top - 0.75f * e.height);
        float lowest = top;
        for (Vec2 p : ps) lowest = std::min(lowest, p.y - e.height / 2);
        if (lowest >= floor) return s;
    }
    return kLeastScale;
}

std::vector<Ref<SeriesElement>> NumberSeriesTest::placeSeries(const Deal& deal, float scale)
{
    std::vector<Ref<SeriesElement>> placed;
    for (const std::string& v : deal.values) placed.push_back(makeElement(v));
    if (placed.empty()) return placed;
    // The tags are set on the elements themselves, so the deal is not needed once the series is
    // placed.
    for (int t : deal.targets) placed[static_cast<size_t>(t)]->setTag(SeriesElement::kTargetTag);
    placed[0]->setColor(kStart);
    const Size image = placed[0]->getContentSize();
    const Size e{image.width * scale, image.height * scale};
    const std::vector<Vec2> ps =
        snakePositions(static_cast<int>(placed.size()), e, visibleSize.width, getTop() - 0.75f * e.height);
    for (size_t i = 0; i < placed.size(); ++i) {
        placed[i]->setPosition(ps[i]);
        // The elements join the board small and fully transparent; nothing is seen until
        // revealElements runs on them, with the same scale as the layout.
        placed[i]->setScale(kRevealFrom);
        placed[i]->setOpacity(0);
        board_->addChild(placed[i]);
    }
    return placed;
}

void NumberSeriesTest::revealElements(const std::vector<Ref<SeriesElement>>& elements, float scale)
{
    // Element k waits k times the stagger before it fades in and grows, so the series appears in
    // reading order.
    for (size_t k = 0; k < elements.size(); ++k)
        elements[k]->runAction(Sequence::create(
            {DelayTime::create(kRevealStagger * static_cast<float>(k)),
             Spawn::create({FadeIn::create(kRevealSeconds), EaseOut::create(ScaleTo::create(kRevealSeconds, scale), 2)})}));
}

void NumberSeriesTest::initElements()
{
    removeElements();
    // These counts belong to one series, while hits, fails and numberOfTargets run on through the
    // whole exercise.
    seriesTargets_ = found_ = errors_ = 0;
    focusIndex_ = -1;
    seriesOver_ = false;
    seriesShown_ = false;
    Deal deal;
    if (member_.kind == SeriesKind::Repeated) {
        deal = dealRepeated(*repeated_);
        // One copy of the pattern is kept, read back from the start of the series; the block kind
        // has no single pattern and leaves it empty.
        pattern_.assign(deal.values.begin(), deal.values.begin() + deal.blocks[0].length);
    } else {
        deal = dealBlocks(*blocks_);
        pattern_.clear();
    }
    elements_ = placeSeries(deal, elementScale_);
    seriesTargets_ = static_cast<int>(deal.targets.size());
    numberOfTargets += seriesTargets_;
    // Every element of the series dealt is an occasion for a fail, whatever
    // its length.
    numberOfNonTargers += static_cast<int>(elements_.size()) - seriesTargets_;
}

void NumberSeriesTest::showCards()
{
    // Timing of the first touch begins with the reveal, and touches count from then on, even while
    // elements are still growing.
    startEventTemporizer();
    playListener_->setEnabled(true);
    revealElements(elements_, elementScale_);
    seriesShown_ = true;
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

bool NumberSeriesTest::isSeriesShown() const
{
    // The end of the reveal is read from the elements themselves: each must have reached full
    // opacity and its final scale.
    if (!seriesShown_) return false;
    for (auto& e : elements_)
        if (e->getOpacity() < 255 || e->getScaleX() < elementScale_) return false;
    return true;
}

Vec2 NumberSeriesTest::elementWorldPosition(int index) const
{
    return board_->convertToWorldSpace(elements_.at(static_cast<size_t>(index))->getPosition());
}

void NumberSeriesTest::removeElements()
{
    for (auto& e : elements_) e->removeFromParent();
    elements_.clear();
}

// ------------------------------------------------------------- touching

void NumberSeriesTest::manageTouch(SeriesElement* element)
{
    // Touches and key presses both end up here, so the guards are repeated for the keyboard.
    // Marking the element before scoring makes it count once.
    if (!element || element->getTouched() || seriesOver_ || !isPlayListenerEnabled()) return;
    element->setTouched(true);
    const char* event;
    if (element->isTarget()) {
        element->runAction(TintTo::create(kMarkSeconds, kStart));
        launchPositiveSound();
        ++hits;
        ++found_;
        event = "H";
        Log::debug("ACIERTO");
    } else {
        element->runAction(TintTo::create(kMarkSeconds, kError));
        launchNegativeSound();
        ++fails;
        ++errors_;
        event = "F";
        Log::debug("ERROR");
    }
    // Each touch closes the running event and opens the next, so a reaction is timed from the
    // touch before it.
    stopEventTemporizer(event);
    startEventTemporizer();
    // Wrong touches do not end a series; only the last target found gets past this line.
    if (found_ < seriesTargets_) return;

    endSeries();
    scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kNextKey);
    // A repeated series finished with errors closes without a voice, whereas a block series with
    // errors gets the negative one.
    if (member_.kind == SeriesKind::Repeated) {
        if (errors_ == 0) launchPositiveVoice();
    } else if (errors_ > 0) {
        launchNegativeVoice();
    } else {
        launchPositiveVoice();
    }
    // The wait for the next series is taken off the play time in advance, and timer adds its ticks
    // back while the series is over, which keeps the wait out of effectiveTime. The total is
    // raised here because timer returns before the base clock during the wait.
    playTime -= kFeedbackSeconds;
    totalSpentTime += kFeedbackSeconds;
}

void NumberSeriesTest::endSeries()
{
    // Shared by the three ways a series can end. The flag is what keeps timer, the button and the
    // keys from ending it a second time.
    seriesOver_ = true;
    playListener_->setEnabled(false);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    pointer_->setVisible(false);
    continueFocus->setVisible(false);
}

void NumberSeriesTest::contOmision()
{
    ++omissionFails;
    stopEventTemporizer("O");
}

void NumberSeriesTest::omitMissing()
{
    // One omission event per target left: with 3 targets and 1 found, two are recorded.
    for (int missing = seriesTargets_ - found_; missing > 0; --missing) contOmision();
}

void NumberSeriesTest::timer(float dt)
{
    // A finished series waits for the next; the clock may not end it again.
    if (seriesOver_) {
        playTime += dt;
        return;
    }
    // Tested before the base clock takes the tick: with a limit of 25, a tick of 1 at 24 passes
    // and the one at 25 closes the series. A limit of zero or less means no limit here.
    if (currentIteration > 0 && avaibleTime > 0 && playTime + dt > avaibleTime) {
        endSeries();
        omitMissing();
    }
    GenericTest::timer(dt);
}

void NumberSeriesTest::menuRightBottomCallback(Node*)
{
    // Also ignored between dealing and showing, when the elements are on the board but still
    // transparent.
    if (seriesOver_ || !seriesShown_) return;
    endSeries();
    omitMissing();
    nextIteration();
}

void NumberSeriesTest::onNextIteration()
{
    pointer_->setVisible(false);
    continueFocus->setVisible(false);
    if (currentIteration > 0) {
        // The play time of the series just ended is added before the base class takes its turn.
        effectiveTime += playTime;
        removeElements();
    }
    if (currentIteration < iterations) {
        // Dealt at once, even when the reveal is delayed; the elements stay transparent and input
        // stays off until showCards.
        initElements();
        // The first series shows as the instruction ends, the others after a pause.
        if (currentIteration == 0)
            showCards();
        else
            scheduleOnce([this](float) { showCards(); }, kNextSeriesDelay, kShowCardsKey);
    }
    GenericTest::onNextIteration();
}

void NumberSeriesTest::generateResults()
{
    // Worked out from the totals, which replaces the running count kept by contOmision.
    omissionFails = numberOfTargets - hits;
    result = calculateResult(1);
    const int answered = hits + fails;
    // Wrong touches count as answers too: 30 seconds with 10 hits and 2 fails give 2.5. Without
    // any touch the whole time stands in, which avoids a division by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
}

std::optional<framework::Answer> NumberSeriesTest::rightAnswer() const
{
    // No answer is offered until the reveal is complete and while input is closed. After that it
    // is the first untouched target in series order, with the time left held at zero or more.
    if (seriesOver_ || !isPlayListenerEnabled() || !isSeriesShown() ||
        !Director::current()->getEventDispatcher().isEnabled())
        return {};
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i]->isTarget() && !elements_[i]->getTouched())
            return framework::Answer::tap(elementWorldPosition(static_cast<int>(i)),
                                          std::max(0.0f, avaibleTime - playTime));
    return {};
}

// --------------------------------------------------------------- tutorial

void NumberSeriesTest::runTutorial()
{
    if (member_.kind == SeriesKind::Repeated)
        runRepeatedTutorial();
    else
        runBlocksTutorial();
    showStartLabel();
}

void NumberSeriesTest::placeTutorial(const Deal& deal, Vec2 home)
{
    // The demonstration has its own length, so it needs its own scale rather than that of the
    // level's series.
    tutorialScale_ = fittingScale(static_cast<int>(deal.values.size()), makeElement("0")->getContentSize(),
                                  visibleSize.width, getTop(), getFloor());
    tutorialElements_ = placeSeries(deal, tutorialScale_);
    revealElements(tutorialElements_, tutorialScale_);
    // A hand of its own: the keyboard pointer outlives the tutorial.
    tutorialHand_ = HandPointer::create();
    tutorialHand_->setTag(kTutorialHandTag);
    tutorialHand_->setVisible(true);
    tutorialHand_->setPosition(home);
    addChild(tutorialHand_, HandPointer::kZOrder);
}

Vec2 NumberSeriesTest::tutorialSpot(int index) const
{
    // Where the pointer would show the element once it has grown.
    const SeriesElement& e = *tutorialElements_[static_cast<size_t>(index)];
    // The elements are still at their small starting scale here, so HandPointer::spotOn would
    // measure the wrong size. For a picture 200 high at scale 0.5, the spot is 25 below the
    // centre, which is 25 above the lower edge.
    return e.getPosition() + Vec2{0, -e.getContentSize().height * tutorialScale_ / 4};
}

void NumberSeriesTest::runRepeatedTutorial()
{
    // Without a level row the pattern is drawn from four digits.
    const std::vector<std::string> pattern = drawPattern(kTutorialPattern, repeated_ ? repeated_->digitRange : 4);
    Deal deal;
    for (int c = 0; c < kTutorialCopies; ++c) deal.values.insert(deal.values.end(), pattern.begin(), pattern.end());
    const Vec2 home{visibleSize.width / 2, visibleSize.height / 3};
    placeTutorial(deal, home);
    auto spot = [this](int i) { return tutorialSpot(i); };
    // The hand's cycle lasts 9 seconds and reaches element 4 at second 3 and element 8 at second
    // 5. The two colour cycles below also last 9 seconds and turn green at those moments; a change
    // to one duration must be balanced in all three, or they drift apart.
    tutorialHand_->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(2), JumpTo::create(1, spot(4), -200, 1), DelayTime::create(1),
         JumpTo::create(1, spot(8), -200, 1), DelayTime::create(1), MoveTo::create(1, home), DelayTime::create(2)})));
    tutorialElements_[4]->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(3), TintTo::create(0.3f, kStart), DelayTime::create(5.6f),
                          TintTo::create(0.1f, ui::kSlate)})));
    tutorialElements_[8]->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(5), TintTo::create(0.3f, kStart), DelayTime::create(3.6f),
                          TintTo::create(0.1f, ui::kSlate)})));
}

void NumberSeriesTest::runBlocksTutorial()
{
    const bool runs = blocks_ && blocks_->runs;
    Deal deal;
    std::vector<std::string> previous;
    for (const TutorialBlock& b : kTutorialBlocks) {
        std::vector<std::string> pattern;
        const std::vector<std::string> block = drawBlock(previous, runs, b.length, b.length * b.repetitions, pattern);
        deal.values.insert(deal.values.end(), block.begin(), block.end());
        previous = pattern;
    }
    const Vec2 home{visibleSize.width / 2, visibleSize.height / 4};
    placeTutorial(deal, home);
    auto spot = [this](int i) { return tutorialSpot(i); };
    // One cycle of the whole demonstration, for the hand and every element.
    constexpr float kCycle = 23;
    // The pauses and moves add up to kCycle, 10 + 1 + 7 + 1 + 1 + 1 + 2 = 23, with the hand on
    // element 6 at second 11 and on element 12 at second 19.
    tutorialHand_->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(10), JumpTo::create(1, spot(6), -200, 1), DelayTime::create(7),
         JumpTo::create(1, spot(12), -200, 1), DelayTime::create(1), MoveTo::create(1, home), DelayTime::create(2)})));

    // Each repetition lights up in turn: a flash that holds, then back.
    auto flash = [&](int element, float at, float hold, Color3B back) {
        // The last delay fills the cycle up to 23 seconds; the 0.2 is the two tints of 0.1.
        tutorialElements_[static_cast<size_t>(element)]->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(at), TintTo::create(0.1f, kFlash), DelayTime::create(hold), TintTo::create(0.1f, back),
             DelayTime::create(kCycle - at - hold - 0.2f)})));
    };
    // The pairs 0-1, 2-3 and 4-5 flash at seconds 3, 6 and 9. Element 0 returns to green, its
    // resting colour.
    for (int r = 0; r < 3; ++r)
        for (int e = 2 * r; e < 2 * r + 2; ++e) flash(e, 3.0f + 3.0f * static_cast<float>(r), 1.8f, e == 0 ? kStart : ui::kSlate);
    // The triples 6-8 and 9-11 flash at seconds 12 and 16. Element 6 is left out because its own
    // sequence below includes the flash, and two tints at once would compete.
    for (int r = 0; r < 2; ++r)
        for (int e = 6 + 3 * r; e < 9 + 3 * r; ++e)
            if (e != 6) flash(e, 12.0f + 4.0f * static_cast<float>(r), 2.8f, ui::kSlate);
    // The starts of the second and third blocks turn green as the hand lands
    // on them, and go back as the cycle ends; the second block's start also
    // flashes with its repetition.
    tutorialElements_[6]->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(11), TintTo::create(0.3f, kStart), DelayTime::create(0.7f), TintTo::create(0.1f, kFlash),
         DelayTime::create(2.8f), TintTo::create(0.1f, kStart), DelayTime::create(7.9f),
         TintTo::create(0.1f, ui::kSlate)})));
    tutorialElements_[12]->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(19), TintTo::create(0.3f, kStart), DelayTime::create(3.6f),
         TintTo::create(0.1f, ui::kSlate)})));
}

bool NumberSeriesTest::onTouchBeganTuto(Touch*, Event*)
{
    if (isTutorialRunning()) finishTuto();
    // Not claimed: the touch only ends the tutorial.
    return false;
}

void NumberSeriesTest::finishTuto()
{
    // A touch and a key press can both ask for the end; the second finds no tutorial and does
    // nothing.
    if (!isTutorialRunning()) return;
    hideStartLabel();
    tutorialListener_->setEnabled(false);
    stopAllActions();
    for (auto& e : tutorialElements_) e->removeFromParent();
    tutorialElements_.clear();
    if (tutorialHand_) tutorialHand_->removeFromParent();
    tutorialHand_ = nullptr;
    // The clock is scheduled only now, so the demonstration uses up no play time. It ticks once a
    // second.
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio(key("_audio1").c_str());
    setPauseEnabled(true);
}

// ------------------------------------------------------------------ keys

int NumberSeriesTest::nearest(int move) const
{
    // The points keep the order of elements_, so the index returned is also the element's index.
    std::vector<Vec2> points;
    for (auto& e : elements_) points.push_back(e->getPosition());
    return DirectionalFocus::nearest(points, focusIndex_, static_cast<Move>(move));
}

int NumberSeriesTest::nextElementLeft() const { return nearest(static_cast<int>(Move::Left)); }
int NumberSeriesTest::nextElementRight() const { return nearest(static_cast<int>(Move::Right)); }
int NumberSeriesTest::nextElementUp() const { return nearest(static_cast<int>(Move::Up)); }
int NumberSeriesTest::nextElementDown() const { return nearest(static_cast<int>(Move::Down)); }

void NumberSeriesTest::focusElement(int index)
{
    focusIndex_ = index;
    // Pointing at a node moves the hand but does not show it, so it is made visible here and
    // slides from its last place, at first the middle of the screen.
    pointer_->setVisible(true);
    pointer_->pointAt(*elements_[static_cast<size_t>(index)]);
}

void NumberSeriesTest::onKeyPressed(KeyCode key, Event*)
{
    const Move move = DirectionalFocus::of(key);
    // While input is closed, the only key that does anything is a press that ends the tutorial.
    if (!isPlayListenerEnabled()) {
        if (move == Move::Press && isTutorialRunning()) finishTuto();
        return;
    }
    if (seriesOver_ || elements_.empty()) return;
    if (takeContinueKey(move, pointer_.get())) return;
    lockKeys();
    if (move == Move::Press) {
        // Nothing focused: nothing to touch.
        if (focusIndex_ >= 0) manageTouch(elements_[static_cast<size_t>(focusIndex_)].get());
        return;
    }
    // Touched elements stay among the points so that indices match elements_. The focus may rest
    // on one, and a press there is ignored by manageTouch.
    std::vector<Vec2> points;
    for (auto& e : elements_) points.push_back(e->getPosition());
    const int next = DirectionalFocus::overPoints(points, focusIndex_, move);
    // Right or down with nothing further on that side hands the focus over to the continue button.
    if (next == DirectionalFocus::kToContinue)
        showContinueFocus(pointer_.get());
    else if (next != focusIndex_)
        focusElement(next);
}

} // namespace exercises
