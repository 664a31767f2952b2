/*
 * Checks the reading of the faces file, then plays the new-photo exercise on the virtual clock to
 * check its rules. A run starts with a study table, iteration 1, and goes on through rounds 2 to
 * 6, where the photos to find are those absent from the table before. A round ends when all are
 * found, the chances are spent, the button is pressed or the time is up, and the next is dealt
 * about two seconds later. Results come from the getters and from the last entry of host.reports.
 * A test that shows the exercise repeatedly first leaves it or waits until it no longer runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "NewPhotosFixture.h"
#include "exercises/executive/FacesData.h"

using namespace engine;
using namespace executive_tests;
using exercises::FacesData;

namespace {

// ---------------------------------------------------------------- the file

TEST(FacesDataFile, RecordsReadInFileOrderWithDefaultsForWhatIsMissingOrMistyped)
{
    // The records are a full one with an unknown key, one with wrong types, one that is an array,
    // and one with a fraction and a null. A record is kept even when none of its fields can be
    // read, so the size is 4 and indexes follow the file.
    const auto data = FacesData::parse(R"({
        "a.png": {"nombre": "kA", "edad": 41, "tipo_edad": "u", "pais_origen": "c", "profesion": "p", "aficion": "h", "x": 1},
        "b.png": {"edad": "forty", "nombre": 7},
        "c.png": [1, 2],
        "d.png": {"edad": 2.5, "profesion": null}
    })");
    ASSERT_EQ(data.size(), 4u);
    const auto& f = data.faces();
    EXPECT_EQ(f[0].photo, "a.png");
    EXPECT_EQ(f[0].name, "kA");
    EXPECT_EQ(f[0].age, 41);
    EXPECT_EQ(f[0].ageUnit, "u");
    EXPECT_EQ(f[0].country, "c");
    EXPECT_EQ(f[0].profession, "p");
    EXPECT_EQ(f[0].hobby, "h");
    struct Case {
        size_t at;
        const char* photo;
    };
    // These three have nothing usable beyond the key, which still becomes the photo name. An age
    // of 2.5 is not cut to 2 but counts as mistyped and gives 0, like the age written as a word.
    for (const Case& c : {Case{1, "b.png"}, Case{2, "c.png"}, Case{3, "d.png"}}) {
        SCOPED_TRACE(c.photo);
        EXPECT_EQ(f[c.at].photo, c.photo);
        EXPECT_EQ(f[c.at].name, "");
        EXPECT_EQ(f[c.at].age, 0);
        EXPECT_EQ(f[c.at].profession, "");
    }
}

TEST(FacesDataFile, ACallerKeepsAtMostTheRecordsItAsksFor)
{
    const char* json = R"({"a.png": {}, "b.png": {}, "c.png": {}})";
    EXPECT_EQ(FacesData::parse(json, 2).size(), 2u);
    EXPECT_EQ(FacesData::parse(json, 2).faces()[1].photo, "b.png");
    // A limit of 0 means no records, not an absent limit; leaving the argument out is what reads
    // all three.
    EXPECT_EQ(FacesData::parse(json, 0).size(), 0u);
    EXPECT_EQ(FacesData::parse(json).size(), 3u);
}

TEST(FacesDataFile, TextThatIsNoObjectOfRecordsGivesNoFacesAndALogLine)
{
    std::vector<std::string> log;
    auto previous = Log::setSink([&](LogLevel, const std::string& line) { log.push_back(line); });
    // The last text lacks its closing brace: its one record is whole, yet nothing is kept from a
    // text that fails to parse. The log is emptied for each text, so the size of 1 means one line
    // per failure.
    for (const char* text : {"", "not json", "[1, 2]", "\"a.png\"", "{\"a.png\": {}"}) {
        SCOPED_TRACE(text);
        log.clear();
        EXPECT_TRUE(FacesData::parse(text).empty());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("Error: facesData.json"), std::string::npos) << log[0];
    }
    // The sink writes into the local log by reference, so the earlier sink goes back before that
    // vector is gone.
    Log::setSink(previous);
}

// ---------------------------------------------------------------- the deals

class NewPhotosTest : public NewPhotosFixture {};

// Plays ten levels with three seeds, 30 whole runs, and touches no photo in any of them. The
// button ends each table, so each new photo dealt has to turn up as an omission in the report.
TEST_F(NewPhotosTest, DealsKeepTheRulesOfEveryLevel)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (int level = 1; level <= 10; ++level) {
        const auto& row = Test::levelRow(level);
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            // Seeding before the exercise is shown fixes its draws, and the trace names level and
            // seed, so a failing deal can be repeated.
            director->getRand48().seed48(seed);
            auto* t = study(level);
            ASSERT_NE(t, nullptr);
            // The study truncates: its largest size comes only when min = max.
            const int studied = static_cast<int>(t->getTable().size());
            EXPECT_GE(studied, row.tableMin);
            // With a row of 4 to 6, for example, the study may have 4 or 5 photos but not 6, while
            // a row of 5 to 5 gives exactly 5. Later rounds are checked against the full range.
            EXPECT_LE(studied, row.tableMin == row.tableMax ? row.tableMin : row.tableMax - 1);
            EXPECT_TRUE(photos(t, true).empty());
            EXPECT_EQ(t->getNewThisIteration(), 0);
            // Photos are told apart by address, which works because a photo that stays on the
            // table is the same object from one round to the next.
            auto before = tableSet(t);
            std::set<const Photo*> gone;
            int targets = 0;
            for (int round = 2; round <= 6; ++round) {
                SCOPED_TRACE(round);
                nextRoundByButton(t);
                ASSERT_FALSE(t->isFinished());
                const int size = static_cast<int>(t->getTable().size());
                const int n = t->getNewThisIteration();
                EXPECT_GE(size, row.tableMin);
                EXPECT_LE(size, row.tableMax);
                EXPECT_GE(n, row.newMin);
                // newExtra is how many different counts are possible, not the most that can be
                // added: newMin 1 with newExtra 2 allows 1 or 2 new photos.
                EXPECT_LE(n, row.newMin + row.newExtra - 1);
                EXPECT_EQ(static_cast<int>(photos(t, true).size()), n);
                for (const Photo* p : photos(t, true)) EXPECT_EQ(before.count(p), 0u) << "a new photo was on the table";
                for (const Photo* p : photos(t, false)) EXPECT_EQ(before.count(p), 1u) << "an old photo was not";
                // This check comes before the round's own removals join the set, so it compares
                // with earlier rounds. It holds while the deck can still supply new photos; with a
                // thin file removed photos do return, as a later test shows.
                for (const auto& p : t->getTable()) EXPECT_EQ(gone.count(p.get()), 0u) << "a removed photo came back";
                for (const Photo* p : before)
                    if (!tableSet(t).count(p)) gone.insert(p);
                // Every photo lies in its own cell, inside the panel.
                std::set<std::pair<int, int>> cells;
                for (const auto& p : t->getTable()) {
                    const Vec2 at = p->getPosition();
                    // Dividing by the cell size and dropping the fraction gives column and row: in
                    // cells 300 wide, an x of 450 falls in column 1. Two photos in one cell would
                    // give the same pair, and the set would be smaller than the table.
                    cells.insert({static_cast<int>(at.x / t->getCell().width), static_cast<int>(at.y / t->getCell().height)});
                    const Rect box = p->getBoundingBox();
                    EXPECT_GE(box.getMinX(), 0);
                    EXPECT_LE(box.getMaxX(), t->getPanel()->getContentSize().width);
                    EXPECT_GE(box.getMinY(), 0);
                    EXPECT_LE(box.getMaxY(), t->getPanel()->getContentSize().height);
                }
                EXPECT_EQ(static_cast<int>(cells.size()), size);
                targets += n;
                before = tableSet(t);
            }
            // Round 6 is the last, so its button leads to the end instead of a seventh round; the
            // helper accepts either outcome.
            nextRoundByButton(t);
            ASSERT_TRUE(t->isFinished());
            auto report = parse(host.reports.back());
            // Nothing was touched, so the omissions equal the sum of new photos over rounds 2 to
            // 6. The study adds none.
            EXPECT_EQ(report["rawOmissionFails"].GetInt(), targets);
            EXPECT_EQ(report["exerciseID"].GetInt(), 82);
            ASSERT_TRUE(waitFor([this] { return running<Test>() == nullptr; }, 30));
        }
    }
}

TEST_F(NewPhotosTest, OnAWideScreenPhotosShrinkToTheirCellsAndNoMore)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        float frameWidth;
        int level;
        bool levelScale;  // the level's own scale fits
    };
    for (const Case& c : {Case{1920, 1, true}, Case{1920, 10, true}, Case{2400, 1, true}, Case{2400, 6, false}, Case{2400, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + " level " + std::to_string(c.level));
        director->setFrameSize({c.frameWidth, 1080});
        director->setDesignResolutionSize({1920, 1080});
        auto* t = study(c.level);
        ASSERT_NE(t, nullptr);
        // Exact comparison of the floats is meant: where the level's scale fits, it is used
        // unchanged, and any shrinking gives another value.
        EXPECT_EQ(t->getPhotoScale() == Test::levelRow(c.level).photoScale, c.levelScale);
        const Size cell = t->getCell();
        for (const auto& p : t->getTable()) {
            const Rect box = p->getBoundingBox();
            EXPECT_LE(box.size.width, cell.width);
            EXPECT_LE(box.size.height, cell.height);
            const int column = static_cast<int>(p->getPositionX() / cell.width);
            const int row = static_cast<int>(p->getPositionY() / cell.height);
            // The cell is found from the photo's position, and its edges may be passed by half a
            // unit for rounding. Rows count upwards from the bottom: with cells 200 high, a y of
            // 250 is row 1, whose top edge is 400.
            EXPECT_GE(box.getMinX(), column * cell.width - 0.5f);
            EXPECT_LE(box.getMaxY(), (row + 1) * cell.height + 0.5f);
        }
        // The watermark is not under the pile.
        const Rect mark = t->getSpWaterMark()->getBoundingBox();
        // The pile point is measured inside the panel, so it is converted to world coordinates
        // before it is compared with the watermark's box.
        const Vec2 pile = t->getPanel()->convertToWorldSpace(t->getPilePoint());
        EXPECT_FALSE(mark.containsPoint(pile));
        leave();
    }
}

// ---------------------------------------------------------------- answers

TEST_F(NewPhotosTest, TouchingJustTheNewPhotosScoresTheBest)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (int level : {1, 6, 10}) {
        SCOPED_TRACE(level);
        auto* t = study(level);
        ASSERT_NE(t, nullptr);
        // The button ends only the study. Later rounds must end by their last find, since pressing
        // the button there would count unfound photos as omissions.
        tap(t->getRBottomButton()->getPosition());
        for (int round = 2; round <= 6; ++round) {
            untilAnswerable(t, round);
            findAll(t);
        }
        ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 30));
        EXPECT_FALSE(t->getChancesBox()->isVisible()) << "a count with no table left";
        auto report = parse(host.reports.back());
        EXPECT_EQ(report["result"].GetInt(), 100);
        EXPECT_EQ(report["rawFails"].GetInt(), 0);
        EXPECT_EQ(report["rawOmissionFails"].GetInt(), 0);
        const std::string events = report["eventsArray"].GetString();
        EXPECT_EQ(count(events, "H"), report["rawHits"].GetInt());
        // An event is two characters, # and a letter, so a length of twice the hits proves that
        // nothing but hits was recorded: 7 hits make 14 characters.
        EXPECT_EQ(events.size(), 2u * report["rawHits"].GetInt()) << events;
        EXPECT_GT(report["effectiveTime"].GetDouble(), 0);
        ASSERT_TRUE(waitFor([this] { return running<Test>() == nullptr; }, 30));
    }
}

TEST_F(NewPhotosTest, AnOldPhotoCostsAChanceAndAFail)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = study(7);  // three chances
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->getChancesBox()->isVisible());
    nextRoundByButton(t);
    EXPECT_TRUE(t->getChancesBox()->isVisible());
    EXPECT_EQ(t->getChancesBox()->getCountLabel()->getString(), "3");
    Photo* old = photos(t, false).front();
    // One old photo takes the chances from 3 to 2 and adds a fail, but the round goes on. The
    // photo also stops being touchable, which is why the second touch below changes nothing.
    touch(t, old);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getChancesLeft(), 2);
    EXPECT_EQ(t->getChancesBox()->getCountLabel()->getString(), "2");
    EXPECT_FALSE(old->getTouchable());
    director->advance(0.6);
    EXPECT_NEAR(old->getScaleX(), 0.75f, 1e-3f) << "the wrong photo shrinks";
    touch(t, old);  // once is all it costs
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(t->getEventsArray(), "#F");
    ASSERT_TRUE(effectPlayed("sounds/general/ogg/fail.ogg"));
}

TEST_F(NewPhotosTest, EveryEndOfARoundCountsTheUnfoundPhotosOnce)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    enum class End { Chances, Button, Time };
    struct Case {
        const char* name;
        int level;
        End end;
    };
    for (const Case& c : {Case{"chances", 1, End::Chances}, Case{"button", 9, End::Button}, Case{"time", 9, End::Time}}) {
        SCOPED_TRACE(c.name);
        director->getRand48().seed48(11);
        auto* t = study(c.level);
        ASSERT_NE(t, nullptr);
        nextRoundByButton(t);
        nextRoundByButton(t);  // round 3: no voice before it
        const int n = t->getNewThisIteration();
        int found = 0;
        // A single new photo must stay unfound, because finding it would end the round before the
        // case does. At least one omission is therefore left in each case: 1 - 0 for one new
        // photo, 3 - 1 = 2 for three.
        if (n > 1) {
            touch(t, photos(t, true).front());
            found = 1;
        }
        switch (c.end) {
        case End::Chances:
            EXPECT_FALSE(t->getChancesBox()->isVisible()) << "one chance needs no count";
            touch(t, photos(t, false).front());
            break;
        case End::Button:
            tap(t->getRBottomButton()->getPosition());
            break;
        case End::Time:
            ASSERT_TRUE(waitFor([t] { return t->isHidden(); }, 21));
            EXPECT_EQ(t->getTimeExpired(), 1);
            break;
        }
        EXPECT_TRUE(t->isHidden());
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        EXPECT_FALSE(t->areTouchesOn());
        // Read once the table is hidden, this holds the omissions of round 2 alone. Those of round
        // 3 are added between the hiding and the next deal, so the difference is exactly this
        // round's share.
        const int omissionsBefore = t->getOmissionFails();
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 4; }, 3));
        EXPECT_EQ(t->getOmissionFails() - omissionsBefore, n - found);
        // The events cover round 2 as well, so they are compared with the running total and not
        // with n - found.
        EXPECT_EQ(count(t->getEventsArray(), "O"), t->getOmissionFails());
        EXPECT_EQ(t->getHits(), found);
        leave();
    }
}

TEST_F(NewPhotosTest, TheStudyRecordsNothing)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (bool byTime : {false, true}) {
        SCOPED_TRACE(byTime ? "time" : "button");
        auto* t = study(5);
        ASSERT_NE(t, nullptr);
        if (byTime)
            ASSERT_TRUE(waitFor([t] { return t->isHidden(); }, 21));
        else
            tap(t->getRBottomButton()->getPosition());
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 3));
        // The study has no new photos, so leaving it without touching any is no omission,
        // whichever way it ends. Targets are first counted when round 2 is dealt.
        EXPECT_EQ(t->getEventsArray(), "");
        EXPECT_EQ(t->getTimeArray(), "");
        EXPECT_EQ(t->getOmissionFails(), 0);
        EXPECT_FLOAT_EQ(t->getEffectiveTime(), 0);
        EXPECT_EQ(t->getNumberOfTargets(), t->getNewThisIteration());
        leave();
    }
}

TEST_F(NewPhotosTest, ASelfAdministeredStudyWaitsForATouchOrEnter)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "touch");
        // The setting comes before show, since the exercise has its long available time as soon as
        // it is on screen.
        host::ContextManager::setSelfAdministratedTime(1);
        auto* t = show<Test>(3);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), 2000);
        // study() would not return a table here: it waits for the button, which stays hidden in a
        // self-administered study. Open touches are the sign to wait for instead.
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1 && t->areTouchesOn(); }, 30));
        director->advance(1);
        EXPECT_GT(t->getStartLayer()->getOpacity(), 0);
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        // An ordinary study would have ended by itself within 21 seconds; this one must still be
        // face-up after more than 30.
        director->advance(30);  // no time limit to speak of
        EXPECT_FALSE(t->isHidden());
        if (byKey) {
            press(KeyCode::Right);
            EXPECT_FALSE(t->isHidden()) << "only Enter ends the study";
            press(KeyCode::Enter);
        } else {
            tap({300, 500});
        }
        EXPECT_TRUE(t->isHidden());
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 3));
        EXPECT_EQ(t->getEventsArray(), "");
        leave();
    }
}

// ------------------------------------------------------------------- keys

TEST_F(NewPhotosTest, KeysMoveTheHandToTheNearestPhotoThatWayAndEnterChooses)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = study(10);
    ASSERT_NE(t, nullptr);
    // The study: an arrow reaches the button, Enter presses it.
    press(KeyCode::Right);
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    director->advance(0.2);
    press(KeyCode::Enter);
    untilAnswerable(t, 2);
    const auto& table = t->getTable();
    auto at = [&](int i) { return table[i]->getPosition(); };

    press(KeyCode::Down);
    EXPECT_EQ(t->getFocus(), 0) << "the first key goes to the first photo";
    EXPECT_TRUE(t->getHand()->isVisible());
    // The nearest photo strictly that way, for each arrow, from a few places.
    auto nearest = [&](int from, int dx, int dy) {
        int best = -1;
        float bestD = 1e9f;
        for (int i = 0; i < static_cast<int>(table.size()); ++i) {
            const Vec2 d = at(i) - at(from);
            // Only the axis of the arrow decides whether a photo lies ahead, while the distance
            // uses both axes. From (300, 500) a photo at (600, 300) is ahead for Right and for
            // Down, about 361 away. Y grows upwards, so Up is dy = 1.
            const bool ahead = (dx < 0 && d.x < 0) || (dx > 0 && d.x > 0) || (dy > 0 && d.y > 0) || (dy < 0 && d.y < 0);
            if (i != from && ahead && d.length() < bestD) bestD = d.length(), best = i;
        }
        // With no photo that way the focus is expected to stay where it is.
        return best < 0 ? from : best;
    };
    struct Step {
        KeyCode key;
        int dx, dy;
    };
    for (const Step& s : {Step{KeyCode::Right, 1, 0}, Step{KeyCode::Down, 0, -1}, Step{KeyCode::DpadRight, 1, 0},
                          Step{KeyCode::Left, -1, 0}, Step{KeyCode::Up, 0, 1}, Step{KeyCode::DpadDown, 0, -1}}) {
        // The expected photo is worked out before the press, from the focus the key will start
        // from.
        const int want = nearest(t->getFocus(), s.dx, s.dy);
        director->advance(0.15);
        press(s.key);
        EXPECT_EQ(t->getFocus(), want);
    }
    director->advance(0.2);
    const Vec2 spot = exercises::HandPointer::spotOn(*table[t->getFocus()], *t);
    EXPECT_NEAR(t->getHand()->getPositionX(), spot.x, 1);
    EXPECT_NEAR(t->getHand()->getPositionY(), spot.y, 1);

    // Enter on each new photo finds it.
    const int n = t->getNewThisIteration();
    // The loop stops one short of the last new photo, as finding that one would end the round. It
    // is left for the button below, where it becomes the single omission.
    for (int i = 0; i < static_cast<int>(table.size()) && t->getFoundThisIteration() < n - 1; ++i) {
        if (!table[i]->getIsCorrect()) continue;
        for (int guard = 0; t->getFocus() != i; ++guard) {
            ASSERT_LT(guard, 20) << "never reached " << i;
            // Walk there by the arrows: to its row, then along it.
            const int before = t->getFocus();
            const float dy = at(i).y - at(before).y;
            director->advance(0.15);
            // The row is settled first, because a move up or down may also change the column. A
            // target 400 lower gives Down; once the heights differ by no more than 1, x chooses
            // between Right and Left.
            press(dy < -1 ? KeyCode::Down : dy > 1 ? KeyCode::Up : at(i).x > at(before).x ? KeyCode::Right : KeyCode::Left);
            ASSERT_NE(t->getFocus(), before) << "stuck at " << before;
        }
        director->advance(0.15);
        press(KeyCode::DpadCenter);
        EXPECT_TRUE(table[i]->isHitShown());
    }
    EXPECT_EQ(t->getFoundThisIteration(), n - 1);
    // Past the last photo to the right the button takes the focus; Enter
    // presses it and ends the round.
    for (int k = 0; k < 20 && !t->getContinueFocus()->isVisible(); ++k) {
        director->advance(0.15);
        // Right is tried first, then Down when the button has not taken the focus, so the walk
        // drifts towards the last photo from wherever the loop above stopped.
        press(KeyCode::Right);
        if (!t->getContinueFocus()->isVisible()) {
            director->advance(0.15);
            press(KeyCode::Down);
        }
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getHand()->isVisible());
    director->advance(0.15);
    press(KeyCode::Enter);
    EXPECT_TRUE(t->isHidden());
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 3; }, 3));
    EXPECT_EQ(t->getOmissionFails(), 1);
}

TEST_F(NewPhotosTest, KeysAreIgnoredWhileNothingCanBeAnswered)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = show<Test>(3);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Right);  // the instruction
    EXPECT_EQ(t->getFocus(), -1);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    // Waiting for the iteration alone stops at the start of the deal; study() would wait on until
    // the button shows.
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 30));
    press(KeyCode::Right);  // the study deal, before the button shows
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
}

// ------------------------------------------------------------------ mends

TEST_F(NewPhotosTest, AThinFileTakesNewPhotosFromThoseRemovedEarlier)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    writeFaces(5);  // level 3 needs up to 8
    auto* t = study(3);
    ASSERT_NE(t, nullptr);
    tap(t->getRBottomButton()->getPosition());
    // The tap has ended the study, but the next deal comes later, so this still reads the study
    // table.
    auto before = tableSet(t);
    bool reused = false;
    for (int round = 2; round <= 6; ++round) {
        SCOPED_TRACE(round);
        untilAnswerable(t, round);
        ASSERT_FALSE(t->isFinished());
        ASSERT_GE(t->getNewThisIteration(), 1);
        // An empty deck means that further new photos can come only from those removed before. The
        // flag proves that the run really got that far, which the score alone would not show.
        if (t->getDeck().empty()) reused = true;
        // Even when photos are reused, those of the table just seen are left out, or they would
        // not be new to the person.
        for (const Photo* p : photos(t, true)) EXPECT_EQ(before.count(p), 0u) << "a new photo was on the last table";
        before = tableSet(t);
        findAll(t);
    }
    EXPECT_TRUE(reused);
    ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 30));
    EXPECT_EQ(parse(host.reports.back())["result"].GetInt(), 100);
}

TEST_F(NewPhotosTest, AFileThatGivesNoTableIsLoggedAndEndsTheExercise)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        const char* text;  // null: no file
        int faces;
    };
    // A case with faces writes that many good records, one with text writes it as it is, and one
    // with neither removes the file. The last case has sound records, but two photos cannot fill a
    // table of five.
    for (const Case& c : {Case{"missing", nullptr, 0}, Case{"not JSON", "{oops", 0}, Case{"empty", "{}", 0},
                          Case{"unknown photos", R"({"nobody.png": {}})", 0}, Case{"too few", nullptr, 2}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        host.reports.clear();
        if (c.faces)
            writeFaces(c.faces);
        else if (c.text)
            writeAsset("facesData.json", c.text);
        else
            removeFaces();
        auto* t = show<Test>(4);  // a table of 5
        ASSERT_NE(t, nullptr);
        // The exercise ends without a study table, yet it still sends one report, with a result of
        // 0, and then leaves the screen.
        ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 5));
        EXPECT_TRUE(logged("Error: facesData.json")) << (log.empty() ? "" : log.back());
        ASSERT_EQ(host.reports.size(), 1u);
        EXPECT_EQ(parse(host.reports.back())["result"].GetInt(), 0);
        ASSERT_TRUE(waitFor([this] { return running<Test>() == nullptr; }, 30));
    }
}

TEST_F(NewPhotosTest, ARoundEndedDuringTheDealStopsItFaceDownWithNoButton)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = study(10);
    ASSERT_NE(t, nullptr);
    nextRoundByButton(t);
    nextRoundByButton(t);
    findAll(t);  // round 3 dealt next
    // Only the iteration is awaited, because untilAnswerable would let the deal finish, and the
    // touches below must fall within it.
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 4; }, 3));
    // The first photos are up while the others still travel: three old ones
    // use the chances up.
    int wrong = 0;
    // The condition does the touching itself: each time it is tried, it takes old photos that have
    // landed and can be touched, until three are spent. Waiting for a settled table first would
    // miss the moment.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& p : t->getTable())
            if (!p->getIsCorrect() && p->getTouchable() && p->getNumberOfRunningActions() == 0 && wrong < 3) {
                touch(t, p.get());
                ++wrong;
            }
        return wrong == 3;
    }, 3));
    EXPECT_TRUE(t->isHidden());
    EXPECT_FALSE(settled(t)) << "the deal had not ended";
    const int round = t->getCurrentIteration();
    // The next deal comes two seconds after the end, so 1.9 seconds still show the stopped table,
    // gathered at the pile's height and back at full scale.
    director->advance(1.9);
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "the deal's end showed the button over a hidden table";
    for (const auto& p : t->getTable()) {
        EXPECT_FALSE(p->isFaceUp());
        EXPECT_FALSE(p->getTouchable());
        EXPECT_NEAR(p->getScaleX(), 1.0f, 1e-3f);
        EXPECT_NEAR(p->getPositionY(), t->getPilePoint().y, 1);
    }
    director->advance(0.2);
    EXPECT_EQ(t->getCurrentIteration(), round + 1);
    // Another 1.5 seconds would reveal a second change of round, had the interrupted deal or a
    // further touch also asked for one.
    director->advance(1.5);
    EXPECT_EQ(t->getCurrentIteration(), round + 1) << "one end, one next round";
}

TEST_F(NewPhotosTest, TheFirstRoundWaitsForItsVoiceAndItsEndStopsThatVoicesPoll)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 6;
    auto* t = study(2);
    ASSERT_NE(t, nullptr);
    tap(t->getRBottomButton()->getPosition());
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2 && settled(t); }, 4));
    // The photos lie still by now but the six-second voice is still speaking, so it is the voice
    // that keeps the table closed, not the deal.
    director->advance(0.5);
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "the button shows before the voice has ended";
    EXPECT_FALSE(t->areTouchesOn());
    ASSERT_TRUE(waitFor([t] { return t->areTouchesOn(); }, 7));
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    // The round's clock starts when the voice ends, so it is close to zero although the table has
    // been up for seconds.
    EXPECT_LT(t->getPlayTime(), 0.1f) << "the voice's time is not the round's";
    leave();

    // A voice that outlasts the round: the round ends on its time and the
    // voice's end must not open the next one early or restart its clock.
    host.speechSeconds = 26;
    t = show<Test>(2);
    // The instruction is spoken for 26 seconds too, so this waits up to 40 seconds where study()
    // would allow 30.
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1 && t->getRBottomButton()->isVisible(); }, 40));
    tap(t->getRBottomButton()->getPosition());
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 3));
    ASSERT_TRUE(waitFor([t] { return t->isHidden(); }, 21));
    EXPECT_FALSE(t->areTouchesOn());
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 3; }, 3));
    // Past the end of the voice.
    director->advance(5);
    // Round 3 begins near second 22 of the voice, which ends at 26. Had that end restarted the
    // clock, about one second would show here instead of five.
    EXPECT_GT(t->getPlayTime(), 4.5f);
    EXPECT_EQ(t->getCurrentIteration(), 3);
}

TEST_F(NewPhotosTest, ARoundEndsOnceEvenWhenItsTimeRunsOutMeanwhile)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    enum class End { Found, Chances, Button };
    for (End end : {End::Found, End::Chances, End::Button}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto* t = study(1);
        ASSERT_NE(t, nullptr);
        nextRoundByButton(t);
        nextRoundByButton(t);
        // At 19.5 seconds the time limit is about half a second away, so it would fall inside the
        // two-second gap that follows the end made below.
        ASSERT_TRUE(waitFor([t] { return t->getPlayTime() > 19.5f; }, 21));
        const int round = t->getCurrentIteration();
        const float total = t->getTotalSpentTime();
        if (end == End::Found) findAll(t);
        // Level 1 gives a single chance, so one old photo is enough to end the round.
        if (end == End::Chances) touch(t, photos(t, false).front());
        if (end == End::Button) tap(t->getRBottomButton()->getPosition());
        EXPECT_TRUE(t->isEnding());
        EXPECT_EQ(t->getTimeExpired(), 0);
        // The steps add up to 1.95 and then 2.05 seconds, one on each side of the two-second gap.
        // The full second after them would show a second advance if the time limit had also ended
        // the round.
        director->advance(1.95);
        EXPECT_EQ(t->getCurrentIteration(), round);
        director->advance(0.1);
        EXPECT_EQ(t->getCurrentIteration(), round + 1);
        director->advance(1.0);
        EXPECT_EQ(t->getCurrentIteration(), round + 1);
        EXPECT_EQ(t->getTimeExpired(), 0);
        // The total was read before the round's own time was added to it, so the growth is the
        // 19.5 seconds played plus the two of the gap, 21.5 in all.
        EXPECT_NEAR(t->getTotalSpentTime() - total, 2 + 19.5f, 0.6f);
        leave();
    }
}

} // namespace
