// First-letter choice: the letter asked for, the letters offered, the draw
// of words, the answer time and the keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ReadingFixture.h"
#include "exercises/reading/Reading4Test.h"
#include "framework/Catalogue.h"

using namespace reading_tests;
using engine::KeyCode;
using exercises::Reading4Test;

namespace {

// Plays the first-letter exercise by taps and keys on a hand-driven clock and checks the letters
// offered, the event string, the counted time and the report. A typical test replaces the word
// file or the host's texts, seeds the director, launches a level and waits until the letters can
// be chosen. It then answers, skips or lets the time run out; the whole word is shown for a while
// before the next one comes. The exercise reads its words and alphabet from the host, so these
// must be in place before the launch. Runs not played to their end are closed with finishTest().
class FirstLetterTest : public ReadingFixture {
protected:
    void SetUp() override
    {
        ReadingFixture::SetUp();
        // The skip in SetUp stops the test body from running at all.
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // Every list of the word file holds these names, whose words the host
    // gives as written here.
    void onlyWords(const std::vector<std::pair<std::string, std::string>>& words)
    {
        std::string list;
        for (const auto& [name, word] : words) {
            host.texts[name] = word;
            // Builds the inside of a JSON array: a1 and b1 become "a1","b1", with no comma before
            // the first. Names go in unescaped, so they must hold no quotes or backslashes.
            list += (list.empty() ? "\"" : ",\"") + name + "\"";
        }
        writeAsset(Reading4Test::kWordFile,
                   "{\"Facil\": [" + list + "], \"Medio\": [" + list + "], \"Dificil\": [" + list + "]}");
    }

    // Null when the exercise was not shown. If the letters never come, a failure is recorded but
    // the pointer is still returned.
    Reading4Test* launchToLetters(int level)
    {
        auto* t = show<Reading4Test>(level);
        if (t) {
            EXPECT_TRUE(waitFor([&] { return t->isChoosing(); })) << "the letters never came";
        }
        return t;
    }

    // Gives the first button whose letter is, or is not, the answer, and -1 if there is none. Each
    // button must carry a TouchableFirstLetter under kTag, because the child is cast and used
    // without a check.
    int buttonOf(Reading4Test* t, bool correct) const
    {
        for (size_t i = 0; i < t->getButtons().size(); ++i) {
            auto* l = static_cast<exercises::TouchableFirstLetter*>(
                t->getButtons()[i]->getChildByTag(exercises::TouchableFirstLetter::kTag));
            if (l->getIsCorrect() == correct) return static_cast<int>(i);
        }
        return -1;
    }
};

// Uses no fixture: getUpperChar() is static and works on the bytes alone, so this runs without the
// generated assets.
TEST(FirstLetterOfAWord, IsItsFirstCharacterUpperCasedWithoutItsAccent)
{
    struct Case {
        const char* word;
        const char* letter;
    };
    // Accents and the cedilla are dropped, but Ñ stays a letter of its own. Malformed UTF-8 gives
    // an empty string: a lead byte with nothing after it, one followed by "(", and \xC1\x81, which
    // spells "A" (0x41) in two bytes where one is required. The Greek ω comes back whole and not
    // upper-cased.
    const Case cases[] = {
        {"perro", "P"},  {"Apple", "A"},  {"érase", "E"}, {"Águila", "A"}, {"ñu", "Ñ"},   {"Ñandú", "Ñ"},
        {"über", "U"},   {"Über", "U"},   {"ícono", "I"}, {"ópera", "O"},  {"çava", "C"}, {"ÿ", "Y"},
        {"", ""},        {"\xC3", ""},    {"\xC3(x", ""},  {"\xC1\x81", ""},                // cut, broken, overlong
        {"ωmega", "ω"},  {"2 dogs", "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(Reading4Test::getUpperChar(c.word), c.letter) << c.word;
}

// Each word of the word file, in either language, asks for a letter of
// that language's alphabet.
TEST_F(FirstLetterTest, EveryWordOfTheFileAsksForALetterOfTheAlphabet)
{
    // The file holds only names, so it is loaded once; the words behind them change with the
    // language.
    const framework::Catalogue file = framework::Catalogue::load(Reading4Test::kWordFile);
    ASSERT_EQ(file.size(), 3u);
    for (const char* lang : {"en", "es"}) {
        // Changes the texts before the alphabet is read, so words and alphabet belong to the same
        // language.
        loadTexts(lang);
        const std::string alphabet = host.texts["alphabet"];
        for (const auto& list : file.categories())
            for (const std::string& name : list.names) {
                const std::string letter = Reading4Test::getUpperChar(host.texts[name]);
                EXPECT_NE(alphabet.find(letter), std::string::npos) << lang << " " << name << " " << letter;
            }
    }
}

TEST_F(FirstLetterTest, TheAnswerOfAnAccentedWordIsOfferedAsALetter)
{
    struct Case {
        const char* word;
        const char* letter;
    };
    for (const Case& c : {Case{"águila", "A"}, Case{"Élan", "E"}, Case{"ñandú", "Ñ"}, Case{"ümlaut", "U"},
                          Case{"kite", "K"}}) {
        SCOPED_TRACE(c.word);
        // With a single word in each list the draw has no choice, so the expected letter is known
        // whatever the seed.
        onlyWords({{"w", c.word}});
        Reading4Test* t = launchToLetters(5);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getAnswerLetter(), c.letter);
        const auto offered = t->getOfferedLetters();
        const int right = buttonOf(t, true);
        ASSERT_GE(right, 0);
        EXPECT_EQ(offered[static_cast<size_t>(right)], c.letter);
        tap(t->getButtonWorldPosition(right));
        EXPECT_EQ(t->getEventsArray(), "#H");
        // The label shows the word as the host wrote it, accent and case kept; only the letter
        // asked for is normalised.
        EXPECT_EQ(t->getResultLabel()->getString(), c.word);
        director->advance(3);
        // Ends the run after its first word, so that the next case starts afresh.
        t->finishTest();
        director->advance(3);
    }
}

TEST_F(FirstLetterTest, TheLettersAreTheAnswerAndOthersOfTheAlphabet)
{
    struct Case {
        int level;
        const char* alphabet;
    };
    // A host alphabet with multi-byte letters: only its single-byte ones are
    // drawn, never half a character.
    for (const Case& c : {Case{1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, Case{2, "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"},
                          Case{5, "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"}, Case{10, "ÁÉÍ"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.alphabet);
        // Set before the launch, as the exercise draws from it. "ÁÉÍ" holds no single-byte letter,
        // yet the wrong letters must still be A to Z, so there they cannot come from this
        // alphabet.
        host.texts["alphabet"] = c.alphabet;
        for (long seed = 1; seed <= 6; ++seed) {
            director->getRand48().seed48(seed);
            Reading4Test* t = launchToLetters(c.level);
            ASSERT_NE(t, nullptr);
            const auto offered = t->getOfferedLetters();
            ASSERT_EQ(static_cast<int>(offered.size()), exercises::kFirstLetterLevels[c.level - 1].buttons);
            EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()).size(), offered.size()) << "a letter twice";
            int answers = 0;
            for (size_t i = 0; i < offered.size(); ++i) {
                // The answer is left out of the checks below because it may be Ñ, which takes two
                // bytes.
                if (static_cast<int>(i) == buttonOf(t, true)) {
                    ++answers;
                    EXPECT_EQ(offered[i], t->getAnswerLetter());
                    continue;
                }
                // size() counts bytes, so this rejects both an empty string and a multi-byte
                // letter before the first byte is read.
                ASSERT_EQ(offered[i].size(), 1u) << offered[i];
                EXPECT_TRUE(offered[i][0] >= 'A' && offered[i][0] <= 'Z') << offered[i];
                EXPECT_NE(offered[i], t->getAnswerLetter());
            }
            // Also fails if no button is right: buttonOf() then gives -1, which matches no index.
            EXPECT_EQ(answers, 1);
            director->advance(1);
            t->finishTest();
            director->advance(3);
        }
    }
}

// A time-out is one omission and the word's display stays in the
// iteration's time; a letter or a skip takes the display off.
TEST_F(FirstLetterTest, HowAWordEndsDecidesItsCodeAndItsTime)
{
    enum End { TimeOut, RightLetter, WrongLetter, Skip };
    struct Case {
        End end;
        const char* events;
        float effective;  // answer 4 s and display 2 s at level 10
    };
    // A time-out counts 4 s of answering and 2 s of display, 6 in all. The other three end after 1
    // s and their display is taken off, which leaves 1.
    for (const Case& c : {Case{TimeOut, "#O", 6}, Case{RightLetter, "#H", 1}, Case{WrongLetter, "#F", 1},
                          Case{Skip, "#O", 1}}) {
        SCOPED_TRACE(c.events + std::to_string(c.end));
        Reading4Test* t = launchToLetters(10);
        ASSERT_NE(t, nullptr);
        // Taken when the letters can first be chosen, so the start of the exercise stays out of
        // the difference.
        const float before = t->getEffectiveTime();
        if (c.end == TimeOut) {
            // 3.9 s and then 4.1 s lie on either side of level 10's 4 s answer time.
            director->advance(3.9);
            EXPECT_TRUE(t->isChoosing());
            director->advance(0.2);
        } else {
            director->advance(1.0);
            if (c.end == Skip)
                tap(t->getRBottomButton()->getPosition());
            else
                tap(t->getButtonWorldPosition(buttonOf(t, c.end == RightLetter)));
        }
        EXPECT_FALSE(t->isChoosing());
        EXPECT_TRUE(t->getResultLabel()->isVisible());
        EXPECT_EQ(t->getResultLabel()->getString(), t->getWordText());
        EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "nothing to skip while the word shows";
        EXPECT_EQ(t->getEventsArray(), c.events);
        // The second word must have begun before the time is read, so that the first word's
        // display is over in every case.
        ASSERT_TRUE(waitFor([&] { return t->getCurrentIteration() == 2; }, 3));
        EXPECT_NEAR(t->getEffectiveTime() - before, c.effective, 0.1);
        EXPECT_FALSE(t->getPicture()->isVisible() && t->getPicture()->getName1() != t->getWordText());
        director->advance(1);
        t->finishTest();
        // The second word is still open when the run is ended, and it adds no omission of its own.
        EXPECT_EQ(report()["rawOmissionFails"].GetInt(), c.end == TimeOut || c.end == Skip ? 1 : 0);
        director->advance(3);
    }
}

TEST_F(FirstLetterTest, NoWordRepeatsWhileUnusedWordsRemain)
{
    for (long seed = 1; seed <= 10; ++seed) {
        director->getRand48().seed48(seed);
        host.reports.clear();
        Reading4Test* t = launchToLetters(9);
        ASSERT_NE(t, nullptr);
        for (int word = 0; word < 5; ++word) {
            ASSERT_TRUE(waitFor([&] { return t->isChoosing() || t->isFinished(); }, 10));
            // Taps the right letter each time, which is why the result below must be 100.
            tap(t->dueAnswer()->at);
        }
        director->advance(3);
        ASSERT_TRUE(t->isFinished());
        const auto& used = t->getUsedWords();
        EXPECT_EQ(used.size(), 5u);
        // A set drops repeats, so equal sizes mean five different words.
        EXPECT_EQ(std::set<std::string>(used.begin(), used.end()).size(), used.size());
        EXPECT_EQ(report()["result"].GetInt(), 100);
        director->advance(3);
    }
}

// Fewer words than iterations: every word once before any repeats.
TEST_F(FirstLetterTest, AShortListRepeatsOnlyOnceEveryWordWasShown)
{
    onlyWords({{"a1", "apple"}, {"b1", "bear"}});
    Reading4Test* t = launchToLetters(1);  // 4 iterations
    ASSERT_NE(t, nullptr);
    for (int word = 0; word < 4; ++word) {
        ASSERT_TRUE(waitFor([&] { return t->isChoosing() || t->isFinished(); }, 20));
        tap(t->dueAnswer()->at);
    }
    director->advance(4);
    ASSERT_TRUE(t->isFinished());
    const auto& used = t->getUsedWords();
    ASSERT_EQ(used.size(), 4u);
    // Two words fill four turns as two rounds, so turns 0 and 1 differ and so do 2 and 3. Turns 1
    // and 2 may show the same word, as a new round begins between them.
    EXPECT_NE(used[0], used[1]);
    EXPECT_NE(used[2], used[3]);
}

TEST_F(FirstLetterTest, WithoutAWordItEndsAtOnceAndSaysWhy)
{
    // In turn: cut-off JSON, an empty list, no list for this level, and a name the host has no
    // text for. All must end in the same way.
    for (const char* file : {"{\"Facil\": [", "{\"Facil\": []}", "{\"Medio\": [\"perro\"]}", "{\"Facil\": [\"noText\"]}"}) {
        SCOPED_TRACE(file);
        host.reports.clear();
        log.clear();
        writeAsset(Reading4Test::kWordFile, file);
        // launchToLetters() would record a failure here, since the letters never come.
        Reading4Test* t = show<Reading4Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.1);
        EXPECT_TRUE(t->isFinished());
        EXPECT_TRUE(logged("no word to show in list Facil"));
        auto d = report();
        ASSERT_TRUE(d.HasMember("result"));
        EXPECT_EQ(d["result"].GetInt(), 0);
        // One omission only, although level 1 has four iterations.
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 1);
        director->advance(3);
    }
}

TEST_F(FirstLetterTest, KeysWalkTheLettersAndReachTheSkipButton)
{
    Reading4Test* t = launchToLetters(5);  // five letters
    ASSERT_NE(t, nullptr);
    press(KeyCode::Left);
    settle();
    EXPECT_EQ(t->getFocusIndex(), 4) << "a first left goes to the last letter";
    // Four presses reach the first letter from index 4; the other two show that the focus stops
    // there and does not wrap.
    for (int i = 0; i < 6; ++i) {
        press(KeyCode::Left);
        settle();
    }
    EXPECT_EQ(t->getFocusIndex(), 0) << "not past the first";
    for (int i = 0; i < 4; ++i) {
        press(KeyCode::Right);
        settle();
    }
    EXPECT_EQ(t->getFocusIndex(), 4);
    // Right on the last letter moves on to the skip button, and the marks change over: its own
    // shows and the letter frame hides. Down brings the frame back.
    press(KeyCode::Right);
    settle();
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    press(KeyCode::Down);
    settle();
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    // Enter on the right letter answers it.
    const int right = buttonOf(t, true);
    // The focus is on the last letter again, so moving left is enough to reach any button.
    while (t->getFocusIndex() > right) {
        press(KeyCode::Left);
        settle();
    }
    press(KeyCode::Enter);
    EXPECT_EQ(t->getEventsArray(), "#H");
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    // The next word: Enter on the skip button skips it.
    ASSERT_TRUE(waitFor([&] { return t->isChoosing(); }, 5));
    press(KeyCode::Right);
    settle();
    // One press has brought the focus back after the answer. Even from the first letter, four more
    // reach the last one and a fifth the skip button.
    for (int i = 0; i < 5; ++i) {
        press(KeyCode::Right);
        settle();
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    press(KeyCode::Enter);
    // The events add up over the words: the earlier hit stays in front of the skip.
    EXPECT_EQ(t->getEventsArray(), "#H#O");
    EXPECT_FALSE(t->isChoosing());
}

TEST_F(FirstLetterTest, TheLevelSetsIterationsAndTheAnswerTime)
{
    struct Case {
        int level, selfAdministered, iterations, buttons;
        float answerSeconds;
    };
    for (const Case& c : {Case{1, 0, 4, 2, 15}, Case{9, 0, 5, 5, 5}, Case{3, 1, 4, 4, 2400}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Each case sets this for itself before launching, so the cases do not depend on their
        // order.
        host::ContextManager::setSelfAdministratedTime(c.selfAdministered);
        Reading4Test* t = launchToLetters(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getIterations(), c.iterations);
        EXPECT_EQ(static_cast<int>(t->getButtons().size()), c.buttons);
        EXPECT_EQ(t->getAvaibleTime(), 0.0f) << "the answer time is the exercise's own";
        // Stops 0.2 s before the limit, and the next step ends 0.2 s after it. For level 9 that is
        // 4.8 s and 5.2 s.
        director->advance(c.answerSeconds - 0.2);
        EXPECT_TRUE(t->isChoosing());
        director->advance(0.4);
        EXPECT_FALSE(t->isChoosing());
        t->finishTest();
        director->advance(3);
    }
}

} // namespace
