// Where the arrows take the focus among an exercise's places: along rows, to
// the nearest row, across groups, the first key, and that no layout strands
// a place.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/KeyFocus.h"

using framework::KeyFocus;
using Dir = KeyFocus::Direction;
using Place = KeyFocus::Place;

namespace {

constexpr Dir kAll[] = {Dir::Left, Dir::Right, Dir::Up, Dir::Down};

Place at(float x, float y, int row, int group = 0) { return {{x, y}, {50, 50}, row, group}; }

// A board with gaps:     a . c
//                        d e f
//                        . h .
std::vector<Place> gappedBoard()
{
    return {at(0, 200, 0), at(200, 200, 0), at(0, 100, 1), at(100, 100, 1), at(200, 100, 1), at(100, 0, 2)};
}
enum { A, C, D, E, F, H };

// Every place reached from `start` by arrows alone.
std::set<int> reachable(const std::vector<Place>& places, int start)
{
    std::set<int> seen{start};
    std::vector<int> todo{start};
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        for (Dir d : kAll) {
            const int j = KeyFocus::step(places, places[static_cast<size_t>(i)], d);
            if (j >= 0 && seen.insert(j).second) todo.push_back(j);
        }
    }
    return seen;
}

TEST(KeyFocusStep, MovesAlongRowsToTheNearestRowAndStopsAtTheEdges)
{
    struct Case {
        const char* what;
        int from;  // −1: no focus yet
        Dir key;
        int to;    // −1: nothing that way
    };
    const Case cases[] = {
        {"first right goes to the first place", -1, Dir::Right, A},
        {"first down too", -1, Dir::Down, A},
        {"first left goes to the last place", -1, Dir::Left, H},
        {"first up too", -1, Dir::Up, H},
        {"right skips the gap in its row", A, Dir::Right, C},
        {"right at the edge of every row", C, Dir::Right, -1},
        {"left at the edge", D, Dir::Left, -1},
        {"right from a row with nothing that way goes to the nearest row that has", H, Dir::Right, F},
        {"left likewise", H, Dir::Left, D},
        {"down to the place nearest in x", C, Dir::Down, F},
        {"down over a gap to the next row that has a place", F, Dir::Down, H},
        {"up from the bottom", H, Dir::Up, E},
        {"a tie in x goes left", E, Dir::Up, A},
        {"down at the bottom", H, Dir::Down, -1},
        {"up at the top", C, Dir::Up, -1},
    };
    const auto places = gappedBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Place> from =
            c.from < 0 ? std::nullopt : std::optional<Place>(places[static_cast<size_t>(c.from)]);
        EXPECT_EQ(KeyFocus::step(places, from, c.key), c.to);
    }
}

TEST(KeyFocusStep, LeftAndRightCrossBetweenGroupsUpAndDownNever)
{
    // A board (group 0) and a keypad to its right (group 1).
    const std::vector<Place> places = {
        at(0, 300, 0, 0),   at(100, 300, 0, 0), at(100, 100, 1, 0),          // board
        at(500, 320, 0, 1), at(600, 320, 0, 1), at(550, 90, 1, 1),           // keypad
    };
    EXPECT_EQ(KeyFocus::step(places, places[0], Dir::Right), 1) << "along the board's row first";
    EXPECT_EQ(KeyFocus::step(places, places[1], Dir::Right), 3) << "then over to the keypad, its nearest place";
    EXPECT_EQ(KeyFocus::step(places, places[2], Dir::Right), 5) << "at the nearest height";
    EXPECT_EQ(KeyFocus::step(places, places[5], Dir::Left), 3) << "first the keypad's row that still goes left";
    EXPECT_EQ(KeyFocus::step(places, places[3], Dir::Left), 1) << "then back to the board";
    EXPECT_EQ(KeyFocus::step(places, places[4], Dir::Right), -1);
    EXPECT_EQ(KeyFocus::step(places, places[2], Dir::Down), -1) << "down stays in the board";
    EXPECT_EQ(KeyFocus::step(places, places[3], Dir::Up), -1);
    EXPECT_EQ(KeyFocus::step(places, std::nullopt, Dir::Left), 2) << "a first key stays in the first group";
    EXPECT_EQ(KeyFocus::step(places, std::nullopt, Dir::Right), 0);
}

TEST(KeyFocusStep, NoLayoutStrandsAPlace)
{
    // Moving to the nearest point that way would never reach t: from u, v
    // and w another place is always nearer. By rows every place is reached.
    {
        const std::vector<Place> places = {at(0, 0, 2), at(100, 0, 2), at(90, 90, 1), at(0, 120, 0)};
        for (int start = 0; start < 4; ++start) EXPECT_EQ(reachable(places, start).size(), 4u) << "from " << start;
    }
    // Squares dealt into random cells of a 6 × 4 grid and placed anywhere in
    // them, with a second group beside them now and then.
    std::mt19937 random(11);
    for (int layout = 0; layout < 200; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        std::vector<int> cells(24);
        for (int c = 0; c < 24; ++c) cells[static_cast<size_t>(c)] = c;
        std::shuffle(cells.begin(), cells.end(), random);
        const int count = 1 + static_cast<int>(random() % 15);
        std::vector<Place> places;
        for (int k = 0; k < count; ++k) {
            const int cell = cells[static_cast<size_t>(k)];
            const float jx = static_cast<float>(random() % 60) - 30, jy = static_cast<float>(random() % 20) - 10;
            places.push_back(at(100 + 280 * static_cast<float>(cell % 6) + jx, 800 - 230 * static_cast<float>(cell / 6) + jy,
                                cell / 6));
        }
        if (layout % 3 == 0)
            for (int k = 0; k < 10; ++k) places.push_back(at(1900 + 160 * static_cast<float>(k % 3), 700 - 170 * static_cast<float>(k / 3), k / 3, 1));
        for (int start = 0; start < static_cast<int>(places.size()); ++start)
            ASSERT_EQ(reachable(places, start).size(), places.size()) << "from " << start;
    }
}

TEST(KeyFocusRows, PlacesAtOneHeightShareARowPerGroup)
{
    std::vector<Place> places = {at(0, 100, 9), at(50, 100.5f, 9), at(0, 40, 9), at(0, 300, 9, 1), at(0, 100, 9, 1)};
    KeyFocus::rowsByHeight(places);
    EXPECT_EQ(places[0].row, 0);
    EXPECT_EQ(places[1].row, 0) << "within the tolerance";
    EXPECT_EQ(places[2].row, 1);
    EXPECT_EQ(places[3].row, 0) << "each group ranked by itself";
    EXPECT_EQ(places[4].row, 1);
}

TEST(KeyFocusState, TheFocusOutlivesItsPlaceAndMovesOnFromWhereItWas)
{
    KeyFocus focus;
    auto places = gappedBoard();
    focus.setPlaces(places);
    ASSERT_TRUE(focus.move(Dir::Right));
    ASSERT_TRUE(focus.move(Dir::Down));
    ASSERT_TRUE(focus.move(Dir::Right));
    EXPECT_EQ(focus.index(), E);

    // New places with e where it was: the focus stays on it, at its new index.
    places.erase(places.begin() + A);
    focus.setPlaces(places);
    EXPECT_EQ(focus.index(), E - 1);

    // e gone: nothing is focused, but the next key moves on from e's spot.
    places.erase(places.begin() + (E - 1));
    focus.setPlaces(places);
    EXPECT_EQ(focus.index(), -1);
    ASSERT_TRUE(focus.move(Dir::Right));
    EXPECT_EQ(places[static_cast<size_t>(focus.index())].at, gappedBoard()[F].at);

    // Remembered at a spot with nothing that way, a key still shows a focus.
    const std::vector<Place> one = {at(0, 0, 0)};
    focus.setPlaces(one);
    EXPECT_TRUE(focus.move(Dir::Up));
    EXPECT_EQ(focus.index(), 0);
    EXPECT_FALSE(focus.move(Dir::Up)) << "with a focus, nothing that way is no move";

    focus.clear();
    focus.setPlaces(one);
    EXPECT_EQ(focus.index(), -1) << "cleared, nothing is remembered";
}

} // namespace
