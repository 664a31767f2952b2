/*
 * Runs a board on which the pieces of a pattern are dragged, by touch or by keys, to rebuild a
 * model around one fixed reference piece. Patterns are read once the frames and layout scale are
 * set up, one is chosen, and generatePieces lays out models, pieces and distractors. A drop by
 * either input ends in dropPiece, which snaps the piece and then has the solution judged. The
 * lists share their indices: the first entries of pieces_ match pattern_ and models_, distractors
 * follow, and homes_ runs parallel to pieces_. Dragging is open only between showTestPieces and
 * closeDragging.
 */
#include "exercises/memory/PatternTest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"

namespace exercises {

using namespace engine;
using framework::KeyFocus;

namespace {

constexpr const char* kAtlas = "libraryAuxiliar.plist";
// Over the dots (depth 0) the reference, then the other figures; a piece in
// the hand draws above every other.
constexpr int kReferenceZ = 1, kPieceZ = 2, kLiftedZ = 5, kFocusZ = 6;

// Half of a box that holds the picture both upright and turned, by taking the larger extent on
// each axis. A 100 by 40 picture turned by 90 degrees has a turned box of 40 by 100, so the result
// is 50 by 50.
Vec2 turnedHalf(Size s, float rotation)
{
    const float a = rotation * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(a)), n = std::fabs(std::sin(a));
    return {std::max(s.width, c * s.width + n * s.height) / 2, std::max(s.height, n * s.width + c * s.height) / 2};
}

} // namespace

// Looks for patterns with exactly the wanted number of figures, from the given set downwards; a
// set past the end starts at the last one. The result points into a static list that the next call
// overwrites, so copy what must last. It is null, with used at -1, when no set has a match.
const std::vector<PatternFile::Pattern>* PatternTest::patternsFor(const PatternFile& file, int set, int figures,
                                                                  int* used)
{
    static std::vector<PatternFile::Pattern> matching;
    if (used) *used = -1;
    for (int s = std::min(set, file.setCount() - 1); s >= 0; --s) {
        matching.clear();
        for (const auto& p : file.set(s))
            if (static_cast<int>(p.size()) == figures) matching.push_back(p);
        if (!matching.empty()) {
            if (used) *used = s;
            return &matching;
        }
    }
    return nullptr;
}

// ------------------------------------------------------------------ set-up

void PatternTest::initBoard()
{
    Director* d = Director::current();
    // The frames must be loaded before readPatterns, whose rules look them up by name, and the
    // layout scale must be known for its fit rule.
    d->service<SpriteFrameCache>().addSpriteFramesWithFile(kAtlas);
    layoutScale_ = DotGrid::layoutScale(visibleSize);

    // This listener is a template: generatePieces clones it for each piece and adds the began
    // handler, which has to know its sprite. Moving and ending need no sprite, since they work on
    // dragged_.
    pieceListener_ = EventListenerTouchOneByOne::create();
    pieceListener_->setSwallowTouches(true);
    pieceListener_->onTouchMoved = [this](Touch* t, Event* e) { onPieceTouchMoved(t, e); };
    pieceListener_->onTouchEnded = [this](Touch* t, Event* e) { onPieceTouchEnded(t, e); };
    // A cancelled touch is treated as a drop, so the piece does not stay in the hand.
    pieceListener_->onTouchCancelled = [this](Touch* t, Event* e) { onPieceTouchEnded(t, e); };

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    focus_.attach(this, kFocusZ);
    focus_.setShown(false);
    // Input stays off until onEnterTransitionDidFinish turns it on again, so nothing can be
    // touched during the scene change.
    d->getEventDispatcher().setEnabled(false);
}

void PatternTest::onEnterTransitionDidFinish()
{
    GenericTest::onEnterTransitionDidFinish();
    Director::current()->getEventDispatcher().setEnabled(true);
}

void PatternTest::readPatterns(const char* file, std::vector<int> gridSizes)
{
    auto& frames = Director::current()->service<SpriteFrameCache>();
    const Rect area = freeArea();
    const float scale = layoutScale_;
    PatternFile::Rules rules;
    // Must come before the move, which empties the list. The last size serves the sets beyond it:
    // with sizes 5 and 8, set 0 uses 5 and sets 1, 2 and up use 8. An empty list gives 0, which
    // rejects every dot and so every pattern.
    rules.gridSize = gridSizes.empty() ? 0 : gridSizes.back();
    rules.setGridSizes = std::move(gridSizes);
    rules.knownFrame = [&frames](const std::string& name) { return frames.getSpriteFrameByName(name) != nullptr; };
    // A piece must have somewhere on the right to lie.
    rules.fits = [&frames, area, scale](const PatternFigure& f) {
        auto frame = frames.getSpriteFrameByName(f.name);
        if (!frame) return false;
        const Vec2 half = halfExtents(f, frame->getOriginalSize(), scale);
        return 2 * half.x < area.size.width && 2 * half.y < area.size.height;
    };
    patterns_ = PatternFile::read(file, rules);
}

// On failure pattern_ is left empty, and generatePieces then only clears the board. A pattern from
// a lower set is logged but still played.
bool PatternTest::choosePattern()
{
    int used = -1;
    const auto* list = patternsFor(patterns_, board_.set, board_.figures, &used);
    pattern_.clear();
    if (!list) {
        Log::error("Error: %s", ("no pattern of " + std::to_string(board_.figures) + " figures in set " +
                                 std::to_string(board_.set) + " or below")
                                    .c_str());
        return false;
    }
    if (used != board_.set)
        Log::error("Error: %s", ("no pattern of " + std::to_string(board_.figures) + " figures in set " +
                                 std::to_string(board_.set) + "; set " + std::to_string(used) + " used")
                                    .c_str());
    // Copied out of the shared static list, so a later search does not disturb the pattern in
    // play.
    pattern_ = (*list)[static_cast<size_t>(randomIndex(static_cast<int>(list->size())))];
    return true;
}

Vec2 PatternTest::halfExtents(const PatternFigure& figure, Size frame, float layoutScale)
{
    // For a figure that has no sprite yet. It scales the frame just as generatePieces scales the
    // sprite, so the fit judged at loading agrees with the piece on the board.
    return turnedHalf(frame * (figure.scale * layoutScale), figure.rotation);
}

Vec2 PatternTest::halfExtents(const Sprite* piece)
{
    // Only the horizontal scale is read, which is enough because pieces are scaled evenly.
    return turnedHalf(piece->getContentSize() * std::fabs(piece->getScaleX()), piece->getRotation());
}

// --------------------------------------------------------------- the board

void PatternTest::removePieces()
{
    auto& events = Director::current()->getEventDispatcher();
    for (auto* list : {&models_, &pieces_})
        for (auto& s : *list) {
            // Listeners go along with their sprite because their handlers hold a raw pointer to
            // it.
            events.removeEventListenersForTarget(s.get());
            s->removeFromParent();
        }
    models_.clear();
    pieces_.clear();
    homes_.clear();
    reference_ = -1;
    // A raw pointer and an index into the lists just cleared; both would dangle if kept.
    dragged_ = nullptr;
    carried_ = -1;
}

// Clears the old board first, and leaves it empty without a pattern or colours. The callback gets
// the number of figures and picks the fixed one; hidden pieces wait for showTestPieces to fade
// them in.
void PatternTest::generatePieces(std::span<const Color3B> colours, const std::function<int(int)>& pickReference,
                                 bool hidden)
{
    removePieces();
    const int n = static_cast<int>(pattern_.size());
    if (n == 0 || colours.empty()) return;
    auto& events = Director::current()->getEventDispatcher();
    auto makeSprite = [&](const PatternFigure& f, Color3B colour) {
        auto s = Sprite::createWithSpriteFrameName(f.name);
        s->setScale(f.scale * layoutScale_);
        s->setColor(colour);
        s->setRotation(f.rotation);
        return s;
    };
    // Adds the sprite, its own touch listener and an empty home together, which keeps pieces_ and
    // homes_ the same length.
    auto addPiece = [&](Ref<Sprite> piece) {
        auto listener = ref_cast<EventListenerTouchOneByOne>(pieceListener_->clone());
        Sprite* raw = piece.get();
        listener->onTouchBegan = [this, raw](Touch* t, Event* e) { return onPieceTouchBegan(t, e, raw); };
        addChild(piece, kPieceZ);
        events.addEventListenerWithSceneGraphPriority(listener, raw);
        pieces_.push_back(piece);
        homes_.emplace_back();
    };
    for (const PatternFigure& f : pattern_) {
        // Colours are drawn with repeats allowed. Model and piece share the draw, so they look
        // alike.
        const Color3B colour = colours[static_cast<size_t>(randomIndex(static_cast<int>(colours.size())))];
        auto model = makeSprite(f, colour);
        model->setPosition(modelGrid_.point(f.column, f.row));
        addChild(model, kPieceZ);
        models_.push_back(model);
        addPiece(makeSprite(f, colour));
    }
    // Whatever the callback returns is forced into the valid range, since the value is used as an
    // index right away.
    reference_ = std::clamp(pickReference(n), 0, n - 1);
    Sprite* reference = pieces_[static_cast<size_t>(reference_)].get();
    const PatternFigure& rf = pattern_[static_cast<size_t>(reference_)];
    // The tag is what makes onPieceTouchBegan refuse the reference; it also lies lowest, so
    // movable pieces are drawn over it.
    reference->setTag(kReferenceTag);
    reference->setLocalZOrder(kReferenceZ);
    models_[static_cast<size_t>(reference_)]->setLocalZOrder(kReferenceZ);
    reference->setPosition(targetGrid_.point(rf.column, rf.row));
    homes_[static_cast<size_t>(reference_)] = reference->getPosition();

    for (int j = 0; j < board_.distractors; ++j) {
        // A colour no pattern piece has: drawn again while one has it, and
        // from the free ones once that has gone on too long.
        std::vector<Color3B> free;
        // Only the first n pieces are compared, so distractors may share a colour with one another
        // but not with a pattern piece.
        for (const Color3B& c : colours)
            if (std::none_of(pieces_.begin(), pieces_.begin() + n, [&](auto& p) { return p->getColor() == c; }))
                free.push_back(c);
        // When the pattern uses up all the colours, the board gets fewer distractors than asked
        // for, or none.
        if (free.empty()) break;
        Color3B colour = colours[static_cast<size_t>(randomIndex(static_cast<int>(colours.size())))];
        // After the first draw, up to 50 redraws are made from all colours; from then on only free
        // ones are drawn, so the loop ends.
        for (int tries = 0; std::find(free.begin(), free.end(), colour) == free.end(); ++tries)
            colour = tries < 50 ? colours[static_cast<size_t>(randomIndex(static_cast<int>(colours.size())))]
                                : free[static_cast<size_t>(randomIndex(static_cast<int>(free.size())))];
        // Distractors reuse the pattern's shapes in turn: with three figures, four distractors
        // take figures 0, 1, 2 and 0 again.
        addPiece(makeSprite(pattern_[static_cast<size_t>(j % n)], colour));
    }
    // The position found here is kept as the home, to which carryKey returns a piece and to which
    // rightAnswer sends a stray distractor.
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (static_cast<int>(i) == reference_) continue;
        calculateRigthPiecePosition(pieces_[i].get());
        homes_[i] = pieces_[i]->getPosition();
    }
    for (auto& p : pieces_)
        if (hidden) p->setOpacity(0);
}

Rect PatternTest::freeArea() const
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float title = titleBackground ? titleBackground->getContentSize().height : 0;
    // The button's focus frame is the larger of the two.
    float bottom = 0;
    if (continueFocus) bottom = continueFocus->getPositionY() + continueFocus->getContentSize().height / 2;
    // The right half between the button and the title. With a height of 700, a title of 100 and a
    // focus frame centred at 50 and 60 high, the bottom is 80 and the area 520 high. A missing
    // title or button takes no room.
    return {W / 2, bottom, W / 2, H - title - bottom};
}

// The whole piece must lie strictly inside the right half, not just its centre. The lower limit is
// the screen edge rather than the button, so a distractor dropped beside the button still counts
// as put aside.
bool PatternTest::positionIsInsideMiddleRigthScreen(const Sprite* piece, Vec2 position) const
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float title = titleBackground ? titleBackground->getContentSize().height : 0;
    const Vec2 half = halfExtents(piece);
    return position.x - half.x > W / 2 && position.x + half.x < W && position.y - half.y > 0 &&
           position.y + half.y < H - title;
}

void PatternTest::calculateRigthPiecePosition(Sprite* piece)
{
    const float W = visibleSize.width, H = visibleSize.height;
    const Rect area = freeArea();
    const Vec2 half = halfExtents(piece);
    auto boxAt = [&](Vec2 p) { return Rect(p.x - half.x, p.y - half.y, 2 * half.x, 2 * half.y); };
    auto clearOfOthers = [&](Vec2 p) {
        const Rect box = boxAt(p);
        for (auto& other : pieces_) {
            // The origin stands for "not placed yet": new sprites start there, and pieces later in
            // the list have no position to avoid.
            if (other.get() == piece || other->getPosition() == Vec2{}) continue;
            const Vec2 oh = halfExtents(other.get());
            const Vec2 o = other->getPosition();
            if (box.intersectsRect(Rect(o.x - oh.x, o.y - oh.y, 2 * oh.x, 2 * oh.y))) return false;
        }
        return true;
    };
    // The first half of the draws also keeps pieces off each other.
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        const Vec2 p{W / 2 + randomFraction() * W / 2, randomFraction() * H};
        // Draws cover the full height, so the title is ruled out by the check and the button by
        // the extra test on the lower edge.
        if (!positionIsInsideMiddleRigthScreen(piece, p) || p.y - half.y <= area.getMinY()) continue;
        // In the second half of the tries an overlap is accepted, so a crowded board still fills
        // up.
        if (tries < kPlacementTries / 2 && !clearOfOthers(p)) continue;
        piece->setPosition(p);
        return;
    }
    // After all tries fail, the piece goes to the middle of the area, whatever lies there.
    piece->setPosition(area.getMidX(), area.getMidY());
}

// ---------------------------------------------------------------- checks

Vec2 PatternTest::targetOf(int i) const
{
    // Without a valid figure or reference the zero vector comes back; isWellPlaced makes the same
    // test first, so it does not take that for a target.
    if (i < 0 || i >= getFigureCount() || reference_ < 0) return {};
    const size_t r = static_cast<size_t>(reference_), k = static_cast<size_t>(i);
    // The model's offset from its reference is carried over to the placed reference. With models
    // at (100, 300) for the reference and (140, 330) for the figure, and the reference piece at
    // (200, 300), the target is (240, 330).
    return pieces_[r]->getPosition() + (models_[k]->getPosition() - models_[r]->getPosition());
}

bool PatternTest::isWellPlaced(int i) const
{
    if (i < 0 || i >= getFigureCount() || reference_ < 0) return false;
    // The two axes are judged separately, so the accepted zone is a square: a tolerance of 10 at
    // layout scale 2 allows 20 each way. The reference is its own target and thus has no offset.
    const Vec2 off = pieces_[static_cast<size_t>(i)]->getPosition() - targetOf(i);
    const float tolerance = board_.matchTolerance * layoutScale_;
    return std::fabs(off.x) <= tolerance && std::fabs(off.y) <= tolerance;
}

// Besides counting, it closes the running timed event when the count changed: "H" if it rose, "F"
// if it fell. An unchanged count leaves the event running, so calling again without a move records
// nothing.
int PatternTest::calculateNumPiecesOK()
{
    int count = 0;
    for (int i = 0; i < getFigureCount(); ++i)
        if (isWellPlaced(i)) ++count;
    if (count != wellPlaced_) {
        stopEventTemporizer(count > wellPlaced_ ? "H" : "F");
        startEventTemporizer();
    }
    wellPlaced_ = count;
    return count;
}

int PatternTest::calculateNumDistractorsOK() const
{
    // Distractors start right after the pattern's pieces, and one is right as long as it lies
    // wholly in the right half.
    int count = 0;
    for (size_t i = pattern_.size(); i < pieces_.size(); ++i)
        if (positionIsInsideMiddleRigthScreen(pieces_[i].get(), pieces_[i]->getPosition())) ++count;
    return count;
}

// A piece with no dot in reach stays exactly where it was dropped. The reach grows with the
// layout: 30 at scale 0.5 is 15.
void PatternTest::calculateTheNearestRightPoint(Sprite* piece)
{
    if (auto dot = targetGrid_.dotWithin(piece->getPosition(), board_.snapReach * layoutScale_))
        piece->setPosition(targetGrid_.point(dot->first, dot->second));
}

void PatternTest::showTestPieces()
{
    for (auto& p : pieces_) p->runAction(FadeIn::create(kFadeSeconds));
    // Must be set before refreshFocus, which shows the focus only while dragging is open.
    dragging_ = true;
    startEventTemporizer();
    setBottomButtonShown(true);
    refreshFocus();
}

// Closes the board to touch and keys. With dragged_ forgotten, the moves and the end of a touch
// still under way return at once, and a piece carried by keys stays on its dot.
void PatternTest::closeDragging()
{
    dragging_ = false;
    if (carried_ >= 0) pieces_[static_cast<size_t>(carried_)]->setLocalZOrder(kPieceZ);
    dragged_ = nullptr;
    carried_ = -1;
    focus_.setShown(false);
}

// --------------------------------------------------------------- touches

int PatternTest::pieceIndex(const Sprite* piece) const
{
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].get() == piece) return static_cast<int>(i);
    return -1;
}

int PatternTest::nearestHolding(Vec2 p) const
{
    // Where pieces overlap, the one whose centre is nearest the finger.
    int chosen = -1;
    // The piece listeners ask this to settle who owns a touch. The reference is skipped, so it
    // cannot block a piece lying over it. No piece under the finger gives -1.
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (static_cast<int>(i) == reference_ || !pieces_[i]->getBoundingBox().containsPoint(p)) continue;
        const float d = p.distance(pieces_[i]->getPosition());
        if (d < nearest) {
            nearest = d;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

bool PatternTest::onPieceTouchBegan(Touch* touch, Event*, Sprite* piece)
{
    // One piece at a time: a second finger, or a touch while the keys carry a piece, is refused.
    if (!dragging_ || dragged_ || carried_ >= 0 || isFinished() || piece->getTag() == kReferenceTag) return false;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const int i = pieceIndex(piece);
    // The listener of a covered piece may be asked first; refusing here lets the touch go on to
    // the piece that is nearest.
    if (i < 0 || nearestHolding(p) != i) return false;
    dragged_ = piece;
    lastTouch_ = p;
    piece->setLocalZOrder(kLiftedZ);
    focus_.setShown(false);
    return true;
}

void PatternTest::onPieceTouchMoved(Touch* touch, Event*)
{
    if (!dragged_ || !dragging_) return;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // Moves by the finger's step and not to the finger, so the piece keeps the point it was
    // grabbed by: from (100, 100) to (110, 95) shifts it by (10, -5).
    dragged_->setPosition(dragged_->getPosition() + (p - lastTouch_));
    lastTouch_ = p;
}

void PatternTest::onPieceTouchEnded(Touch* touch, Event* event)
{
    if (!dragged_) return;
    // The end point may differ from the last move, so that step is applied before the piece is let
    // go.
    onPieceTouchMoved(touch, event);
    Sprite* piece = dragged_;
    dragged_ = nullptr;
    piece->setLocalZOrder(kPieceZ);
    // Once the board has closed a late drop changes nothing.
    if (!dragging_ || isFinished()) return;
    dropPiece(piece);
}

void PatternTest::dropPiece(Sprite* piece)
{
    // Snapping comes first, so that the placement is judged on the dot and not on where the finger
    // happened to let go.
    calculateTheNearestRightPoint(piece);
    calculateSolution();
    // Read afresh, because judging the solution may have closed the board or finished the
    // exercise.
    if (dragging_ && !isFinished()) refreshFocus();
}

// ------------------------------------------------------------------ keys

void PatternTest::refreshFocus()
{
    std::vector<KeyFocus::Place> places;
    // Entry k names the piece behind place k. The skipped reference makes the two numberings
    // differ: with four pieces and reference 1 the entries are 0, 2 and 3.
    focusPieces_.clear();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (static_cast<int>(i) == reference_) continue;
        const Rect box = pieces_[i]->getBoundingBox();
        places.push_back({pieces_[i]->getPosition(), box.size, 0, 0});
        focusPieces_.push_back(static_cast<int>(i));
    }
    KeyFocus::rowsByHeight(places, 20 * layoutScale_);
    focus_.setPlaces(std::move(places));
    // Only one focus shows at a time, and the button's has precedence.
    focus_.setShown(dragging_ && !(continueFocus && continueFocus->isVisible()));
}

// The keys work in two states: with empty hands they move over the pieces and pick one up, and
// while a piece is carried they go to carryKey. A piece held by touch blocks them.
void PatternTest::onKeyPressed(KeyCode key, Event*)
{
    if (!dragging_ || dragged_ || isFinished() || !KeyFocus::isPathKey(key)) return;
    KeyFocus::lockOut(*this);
    if (carried_ >= 0) {
        carryKey(key);
        return;
    }
    const int place = keyOverPlaces(focus_, key);
    if (place < 0 || place >= static_cast<int>(focusPieces_.size())) return;
    carried_ = focusPieces_[static_cast<size_t>(place)];
    Sprite* piece = pieces_[static_cast<size_t>(carried_)].get();
    // Picking up moves the piece straight to the nearest dot of the target grid, since the keys
    // step from dot to dot.
    carriedDot_ = targetGrid_.nearestDot(piece->getPosition());
    piece->setPosition(targetGrid_.point(carriedDot_.first, carriedDot_.second));
    piece->setLocalZOrder(kLiftedZ);
    // While a piece is carried it is the only place in the focus; putting it down brings back the
    // full list through refreshFocus.
    focus_.setPlaces({{piece->getPosition(), piece->getBoundingBox().size, 0, 0}});
    focus_.focus(0);
    focus_.setShown(true);
}

void PatternTest::carryKey(KeyCode key)
{
    const size_t i = static_cast<size_t>(carried_);
    Sprite* piece = pieces_[i].get();
    // Clears carried_ before the drop, so the board already counts as free when it is judged; the
    // piece's index lives on in the local i for the focus afterwards.
    auto putDown = [&] {
        carried_ = -1;
        piece->setLocalZOrder(kPieceZ);
        dropPiece(piece);
        // The focus stays with the piece the keys put down.
        for (size_t p = 0; p < focusPieces_.size(); ++p)
            if (focusPieces_[p] == static_cast<int>(i)) focus_.focus(static_cast<int>(p));
    };
    if (KeyFocus::isEnter(key)) {
        putDown();
        return;
    }
    auto [column, row] = carriedDot_;
    // Columns count outwards from the centre line and rows from the top, so Left adds a column and
    // Up takes a row away: from (0, 3), Left gives (1, 3) and then Up (1, 2). Dereferencing is
    // sound because onKeyPressed passes only path keys and Enter was handled above.
    switch (*KeyFocus::directionOf(key)) {
    case KeyFocus::Direction::Left: ++column; break;
    case KeyFocus::Direction::Right: --column; break;
    case KeyFocus::Direction::Up: --row; break;
    case KeyFocus::Direction::Down: ++row; break;
    }
    if (column < 0) {
        // Past the column nearest the centre line: back where it lay.
        piece->setPosition(homes_[i]);
        // Going home counts as a drop like any other, so snapping and judging run for it too.
        putDown();
        return;
    }
    // At the other edges the key does nothing and the piece stays in hand.
    if (!targetGrid_.contains(column, row)) return;
    carriedDot_ = {column, row};
    piece->setPosition(targetGrid_.point(column, row));
    focus_.setPlaces({{piece->getPosition(), piece->getBoundingBox().size, 0, 0}});
    focus_.focus(0);
}

// ---------------------------------------------------------------- answers

std::optional<framework::Answer> PatternTest::rightAnswer() const
{
    // No answer is offered while a piece is held, since its position is not final.
    if (!dragging_ || dragged_ || carried_ >= 0) return std::nullopt;
    const float window = std::max(0.0f, avaibleTime - playTime);
    // One drag per call: first a misplaced pattern piece to its target, and only once those are
    // right a stray distractor to its home. The reference is left out because it cannot be moved.
    for (int i = 0; i < getFigureCount(); ++i)
        if (i != reference_ && !isWellPlaced(i))
            return framework::Answer::drag(convertToWorldSpace(pieces_[static_cast<size_t>(i)]->getPosition()),
                                           convertToWorldSpace(targetOf(i)), window);
    for (size_t i = pattern_.size(); i < pieces_.size(); ++i)
        if (!positionIsInsideMiddleRigthScreen(pieces_[i].get(), pieces_[i]->getPosition()))
            return framework::Answer::drag(convertToWorldSpace(pieces_[i]->getPosition()),
                                           convertToWorldSpace(homes_[i]), window);
    // Nothing is left to move, so there is no drag to offer.
    return std::nullopt;
}

} // namespace exercises
