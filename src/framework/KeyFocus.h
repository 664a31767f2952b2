#pragma once

#include <optional>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Scale9Sprite.h"

namespace framework {

// The house key path over the discrete places an exercise answers by touch
// (squares, cells, tiles, circles): the arrows move a blue outline frame from
// place to place and the exercise answers the focused place as a touch on it
// would when Enter or the D-pad centre comes.
//
// Places lie in rows (row 0 the top one) and, within a row, are told apart by
// x. Up and down go to the nearest row above or below that has a place, to
// its place nearest in x; left and right to the next place of the row or,
// when the row has none that way, to the nearest row that has. So every place
// can be reached from every other. Places may form groups side by side
// (group 0 the leftmost, say a board and a keypad): left and right cross to
// the neighbouring group once nothing is left that way in their own, up and
// down never do. The first key, with no focus yet, goes to the first place of
// group 0 (right, down) or to its last (left, up).
//
// The focus remembers where it is when its place goes (a square found, a box
// answered): the next key moves on from there.
class KeyFocus {
public:
    enum class Direction { Left, Right, Up, Down };

    struct Place {
        engine::Vec2 at;    // centre, in the frame's parent's space
        engine::Size size;  // what the frame goes round
        int row = 0;
        int group = 0;
    };

    static constexpr float kLockSeconds = 0.1f;
    // The frame stands this far outside its place.
    static constexpr float kMargin = 12;

    static std::optional<Direction> directionOf(engine::KeyCode key);
    static bool isEnter(engine::KeyCode key);
    static bool isForward(Direction d) { return d == Direction::Right || d == Direction::Down; }
    // An arrow, Enter or the D-pad centre: the keys the path answers to.
    static bool isPathKey(engine::KeyCode key) { return directionOf(key) || isEnter(key); }

    // Input off for this key, back on kLockSeconds later, by a callback of
    // `layer`. Given the exercise layer, which also holds the exercise's key
    // listener: a pause suspends both together and cannot begin while input
    // is off, so it can never leave input off.
    static void lockOut(engine::Node& layer);
    // Input is off, as a lock-out leaves it: no key can be answered now.
    static bool isLockedOut();

    // Rows by height: places at the same y (within `tolerance`) share a row,
    // the highest row is 0. Groups are ranked apart. Rows must stay as they
    // are while places come and go, so rank the whole board once, then leave
    // out the places that are gone.
    static void rowsByHeight(std::vector<Place>& places, float tolerance = 1);

    // The place a key moves to from `from` (nothing: no focus yet, the first
    // key), or −1 when nothing lies that way.
    static int step(const std::vector<Place>& places, const std::optional<Place>& from, Direction d);

    // The frame, hidden, in `parent` at depth `z`.
    void attach(engine::Node* parent, int z);

    // New places. The focus stays on the place that stands where it was, if
    // any; otherwise it is only remembered until the next key.
    void setPlaces(std::vector<Place> places);
    const std::vector<Place>& places() const { return places_; }

    // The focused place, −1 for none.
    int index() const { return index_; }
    // Where the focus is, or was when its place went; nothing before a key.
    const std::optional<Place>& remembered() const { return at_; }
    // Moves by one key; false when nothing lies that way (the focus stays).
    bool move(Direction d);
    void focus(int i);
    // No focus and nothing remembered: the next key is a first key.
    void clear();
    // The frame shows only while this is on and a place is focused.
    void setShown(bool on);
    bool isShown() const { return shown_; }

    engine::Scale9Sprite* getFrame() const { return frame_.get(); }

private:
    void placeFrame();

    std::vector<Place> places_;
    std::optional<Place> at_;
    int index_ = -1;
    bool shown_ = true;
    engine::Ref<engine::Scale9Sprite> frame_;
};

} // namespace framework
