#include "framework/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Director.h"
#include "framework/UiConstants.h"

namespace framework {

using namespace engine;

namespace {

constexpr const char* kLockKey = "keyFocusLockOut";
// Places closer than this in x stand one above the other.
constexpr float kSameX = 0.5f;
// The outline is drawn at half size and shown twice as large, so its line is
// thick enough to see from a sofa.
constexpr float kFrameZoom = 2;

void setInput(bool on)
{
    if (Director* d = Director::current()) d->getEventDispatcher().setEnabled(on);
}

// The index of the best place by `better`, among those `wanted`; −1 for none.
template <class Wanted, class Key>
int best(const std::vector<KeyFocus::Place>& places, Wanted wanted, Key key)
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        if (!wanted(places[static_cast<size_t>(i)])) continue;
        if (found < 0 || key(places[static_cast<size_t>(i)]) < key(places[static_cast<size_t>(found)])) found = i;
    }
    return found;
}

} // namespace

std::optional<KeyFocus::Direction> KeyFocus::directionOf(KeyCode key)
{
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft: return Direction::Left;
    case KeyCode::Right:
    case KeyCode::DpadRight: return Direction::Right;
    case KeyCode::Up:
    case KeyCode::DpadUp: return Direction::Up;
    case KeyCode::Down:
    case KeyCode::DpadDown: return Direction::Down;
    default: return std::nullopt;
    }
}

bool KeyFocus::isEnter(KeyCode key) { return key == KeyCode::Enter || key == KeyCode::DpadCenter; }

void KeyFocus::lockOut(Node& layer)
{
    setInput(false);
    layer.scheduleOnce([](float) { setInput(true); }, kLockSeconds, kLockKey);
}

bool KeyFocus::isLockedOut()
{
    Director* d = Director::current();
    return d && !d->getEventDispatcher().isEnabled();
}

void KeyFocus::rowsByHeight(std::vector<Place>& places, float tolerance)
{
    std::vector<int> groups;
    for (const Place& p : places)
        if (std::find(groups.begin(), groups.end(), p.group) == groups.end()) groups.push_back(p.group);
    for (int g : groups) {
        std::vector<float> heights;
        for (const Place& p : places)
            if (p.group == g) heights.push_back(p.at.y);
        std::sort(heights.begin(), heights.end(), std::greater<>());
        // One height per row: the first of each run of near-equal heights.
        std::vector<float> rows;
        for (float y : heights)
            if (rows.empty() || rows.back() - y > tolerance) rows.push_back(y);
        for (Place& p : places) {
            if (p.group != g) continue;
            int row = 0;
            while (row + 1 < static_cast<int>(rows.size()) && rows[static_cast<size_t>(row)] - p.at.y > tolerance)
                ++row;
            p.row = row;
        }
    }
}

int KeyFocus::step(const std::vector<Place>& places, const std::optional<Place>& from, Direction d)
{
    if (!from) {
        const auto reading = [](const Place& p) { return std::make_tuple(p.row, p.at.x); };
        const auto inFirstGroup = [&](const Place& p) {
            return std::none_of(places.begin(), places.end(), [&](const Place& q) { return q.group < p.group; });
        };
        if (isForward(d)) return best(places, inFirstGroup, reading);
        return best(places, inFirstGroup, [&](const Place& p) { return std::make_tuple(-p.row, -p.at.x); });
    }
    const Place& f = *from;
    const auto dx = [&](const Place& p) { return std::fabs(p.at.x - f.at.x); };

    if (d == Direction::Up || d == Direction::Down) {
        const bool up = d == Direction::Up;
        const auto beyond = [&](const Place& p) { return p.group == f.group && (up ? p.row < f.row : p.row > f.row); };
        // The nearest row that way, then the place nearest in x, the left one on a tie.
        return best(places, beyond, [&](const Place& p) {
            return std::make_tuple(std::abs(p.row - f.row), dx(p), p.at.x);
        });
    }

    const bool right = d == Direction::Right;
    const auto ahead = [&](const Place& p) { return right ? p.at.x > f.at.x + kSameX : p.at.x < f.at.x - kSameX; };
    // Along the row; else the nearest row that still has a place that way.
    int i = best(places, [&](const Place& p) { return p.group == f.group && ahead(p); },
                 [&](const Place& p) { return std::make_tuple(std::abs(p.row - f.row), dx(p), p.row); });
    if (i >= 0) return i;
    // Else over to the next group that way, at the nearest height.
    int group = -1;
    for (const Place& p : places)
        if (right ? p.group > f.group : p.group < f.group)
            if (group < 0 || (right ? p.group < group : p.group > group)) group = p.group;
    if (group < 0) return -1;
    return best(places, [&](const Place& p) { return p.group == group; },
                [&](const Place& p) { return std::make_tuple(std::fabs(p.at.y - f.at.y), dx(p)); });
}

void KeyFocus::attach(Node* parent, int z)
{
    frame_ = Scale9Sprite::createWithSpriteFrameName("boxBorder.png");
    frame_->setColor(ui::kFocusBlue);
    frame_->setScale(kFrameZoom);
    frame_->setVisible(false);
    parent->addChild(frame_, z);
}

void KeyFocus::setPlaces(std::vector<Place> places)
{
    places_ = std::move(places);
    index_ = -1;
    if (at_)
        for (int i = 0; i < static_cast<int>(places_.size()); ++i) {
            const Place& p = places_[static_cast<size_t>(i)];
            if (p.group == at_->group && p.at.distance(at_->at) < kSameX) index_ = i;
        }
    placeFrame();
}

bool KeyFocus::move(Direction d)
{
    int i = step(places_, at_, d);
    // Remembered from a place that has gone, a key that finds nothing that
    // way still shows a focus.
    if (i < 0 && index_ < 0) i = step(places_, std::nullopt, d);
    if (i < 0) return false;
    focus(i);
    return true;
}

void KeyFocus::focus(int i)
{
    if (i < 0 || i >= static_cast<int>(places_.size())) return;
    index_ = i;
    at_ = places_[static_cast<size_t>(i)];
    placeFrame();
}

void KeyFocus::clear()
{
    index_ = -1;
    at_.reset();
    placeFrame();
}

void KeyFocus::setShown(bool on)
{
    shown_ = on;
    placeFrame();
}

void KeyFocus::placeFrame()
{
    if (!frame_) return;
    frame_->setVisible(shown_ && index_ >= 0);
    if (index_ < 0) return;
    const Place& p = places_[static_cast<size_t>(index_)];
    float left = p.at.x - p.size.width / 2 - kMargin, right = p.at.x + p.size.width / 2 + kMargin;
    float bottom = p.at.y - p.size.height / 2 - kMargin, top = p.at.y + p.size.height / 2 + kMargin;
    // Kept on the screen: a place at its edge gets a frame cut to fit.
    if (Node* parent = frame_->getParent()) {
        const Director* d = Director::current();
        const Vec2 low = parent->convertToNodeSpace(d->getVisibleOrigin());
        const Vec2 high = parent->convertToNodeSpace(d->getVisibleOrigin() + Vec2{d->getVisibleSize().width,
                                                                                  d->getVisibleSize().height});
        left = std::max(left, low.x);
        bottom = std::max(bottom, low.y);
        right = std::min(right, high.x);
        top = std::min(top, high.y);
    }
    frame_->setContentSize({std::max(0.0f, right - left) / kFrameZoom, std::max(0.0f, top - bottom) / kFrameZoom});
    frame_->setPosition((left + right) / 2, (bottom + top) / 2);
}

} // namespace framework
