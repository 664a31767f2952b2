/*
 * Plays the word search and the instrument search to chosen moments and saves a picture at each
 * one. Each test sets the language and mostly a fixed seed, launches a level, then moves the
 * virtual clock on by set amounts so that a shot falls in the middle of an animation or just after
 * an answer. Input goes through the same taps, drags and keys a player would use. Where the moment
 * depends on the exercise, the test steps frame by frame until its state says so.
 */
#include <gtest/gtest.h>

#include <string>

#include "SearchFixture.h"
#include "WordSearchFixture.h"
#include "exercises/attention/Atention9Test.h"

using namespace engine;
using namespace attention_tests;
using exercises::Atention9Test;

namespace {

// The word search and the instrument search as a person sees them, saved
// under build/<preset>/screens for review by eye, in both languages.
class WordSearchScreensTest : public WordSearchFixture {};
// Uses the shared search fixture directly, as it needs no drags over a letter grid.
class InstrumentSearchScreensTest : public SearchFixture<Atention9Test> {};

TEST_F(WordSearchScreensTest, DemonstrationBoardsAndPause)
{
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        loadTexts(lang);
        const std::string l = lang;
        director->getRand48().seed48(5);
        Atention7Test* t = launch(1);
        ASSERT_NE(t, nullptr);
        director->advance(3.5);  // the hand on its way, the first letters green
        shoot("wordsearch-demo-" + l + ".png");

        tap({100, 900});
        director->advance(1.0);
        shoot("wordsearch-level1-" + l + ".png");
        // A wrong run: a chance less.
        const auto& letters = t->getLetters();
        // Looks for the first letter that is not part of the answer. Dragging from that cell to
        // itself marks a run of one wrong letter.
        int other = 0;
        while (letters[other]->getIsRight()) ++other;
        dragCells(t, other, other);
        director->advance(0.5);
        shoot("wordsearch-level1-wrong-" + l + ".png");
        pausedShot(t, "wordsearch-pause-" + l + ".png");

        // Level 10 with a word hidden backwards, found.
        Atention7Test* b = nullptr;
        // Tries seeds 1 to 99 and keeps the first board whose word runs backwards, seen from its
        // second cell having a lower index than its first: cells 14, 13, 12 are accepted, 12, 13,
        // 14 are not. The seed is set before each launch, as the board is drawn from it.
        for (long seed = 1; seed < 100 && !b; ++seed) {
            director->getRand48().seed48(seed);
            Atention7Test* c = launchToBoard(10);
            const auto& cells = c->getWordCells();
            if (cells.size() > 2 && cells[1] < cells[0]) b = c;
        }
        ASSERT_NE(b, nullptr);
        // Drags from the word's last cell to its first, against the order in which it is spelled.
        dragCells(b, b->getWordCells().back(), b->getWordCells().front());
        // Two shots of one drag: 0.4 s after it, while the word is being marked, and 1.2 s after
        // it, once it counts as found.
        director->advance(0.4);
        shoot("wordsearch-level10-marking-" + l + ".png");
        director->advance(0.8);
        shoot("wordsearch-level10-found-" + l + ".png");
        director->advance(2.0);
    }
}

// A Spanish word with an accented vowel, shown as the plain capital.
TEST_F(WordSearchScreensTest, AccentedSpanishWordAndAWiderScreen)
{
    loadTexts("es");
    writeAsset("ObjectsWithWords1.json", "{\"Animales\": [\"leon\", \"buho\"]}");
    Atention7Test* t = launchToBoard(3);
    ASSERT_NE(t, nullptr);
    director->advance(1.0);
    shoot("wordsearch-accent-es.png");

    // The texts stay Spanish from above, so only the screen width changes for these shots.
    wide();
    t = launchToBoard(10);
    director->advance(1.0);
    shoot("wordsearch-level10-wide-es.png");
    t = launch(1);
    director->advance(3.5);
    shoot("wordsearch-demo-wide-es.png");
}

TEST_F(InstrumentSearchScreensTest, StartTrialsAfterAnAnswerAndPause)
{
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        loadTexts(lang);
        const std::string l = lang;
        for (int level : {1, 10}) {
            director->getRand48().seed48(4);
            Atention9Test* t = launch(level);
            ASSERT_NE(t, nullptr);
            // Steps until the exercise has started. The limit of 600 frames keeps the test from
            // hanging if that never happens.
            for (int frames = 0; !t->isStarted() && frames < 600; ++frames) director->step(kFrame);
            director->advance(1.2);
            // Shots without the level in their name are taken at level 1 only, or level 10 would
            // write over them.
            if (level == 1) shoot("instruments-start-" + l + ".png");
            press(KeyCode::Enter);
            for (int frames = 0; t->getCurrentIteration() < 1 && frames < 600; ++frames) director->step(kFrame);
            press(KeyCode::Right);
            director->advance(0.3);
            if (level == 1) shoot("instruments-level1-focus-" + l + ".png");
            press(KeyCode::Enter);  // button 0: wrong unless the guitar is there
            // A button that does not hold the target: 0 if the target is elsewhere, 1 if the
            // target is at 0.
            const int wrong = t->getTargetPlace() == 0 ? 1 : 0;
            if (t->getTargetPlace() == 0) {
                tap(t->getButtonWorldPosition(wrong));
            }
            director->advance(0.1);
            shoot("instruments-level" + std::to_string(level) + "-wrong-" + l + ".png");
            // Waits for the second trial, so that the right answer is given to a fresh set of
            // buttons.
            for (int frames = 0; t->getCurrentIteration() < 2 && frames < 600; ++frames) director->step(kFrame);
            director->advance(0.2);
            tap(t->getButtonWorldPosition(t->getTargetPlace()));
            director->advance(0.1);
            shoot("instruments-level" + std::to_string(level) + "-right-" + l + ".png");
            if (level == 10) {
                pausedShot(t, "instruments-pause-" + l + ".png");
            }
        }
    }
    wide();
    Atention9Test* t = launch(10);
    for (int frames = 0; !t->isStarted() && frames < 600; ++frames) director->step(kFrame);
    director->advance(1.2);
    shoot("instruments-start-wide-es.png");
    // Here a tap takes the place of the Enter key used above to go on from the start screen to the
    // first trial.
    tap({960, 500});
    for (int frames = 0; t->getCurrentIteration() < 1 && frames < 600; ++frames) director->step(kFrame);
    director->advance(0.2);
    shoot("instruments-level10-wide-es.png");
}

} // namespace
