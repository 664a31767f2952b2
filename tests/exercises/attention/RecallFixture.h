#pragma once

#include "engine/Scene.h"
#include "exercises/attention/Atention11Test.h"
#include "exercises/attention/Atention12Test.h"
#include "exercises/attention/Atention13Test.h"
#include "framework/GenericTest.h"
#include "support/AreaFixture.h"

namespace attention_tests {

using exercises::RecognitionTest;

// One member of the yes/no recognition, for tables over both.
struct RecognitionMemberCase {
    const char* name;
    engine::Ref<engine::Scene> (*make)();
    int testId;
    bool pictures;
};

inline const RecognitionMemberCase kWordRecognition{
    "words", &framework::GenericTest::createScene<exercises::Atention11Test>, 27, false};
inline const RecognitionMemberCase kPictureRecognition{
    "pictures", &framework::GenericTest::createScene<exercises::Atention12Test>, 28, true};
inline const RecognitionMemberCase kRecognitionMembers[] = {kWordRecognition, kPictureRecognition};

// The recognition and recall exercises on the virtual clock, with every log
// line kept.
class RecallFixture : public testing_support::AreaFixture {
protected:
    RecallFixture() : AreaFixture({.assetMarker = "libraryAuxiliar.plist", .keepLog = true}) {}

    RecognitionTest* launch(const RecognitionMemberCase& m, int level)
    {
        showScene(m.make, level);
        return running<RecognitionTest>();
    }
    exercises::Atention13Test* launchRecall(int level) { return show<exercises::Atention13Test>(level); }

    RecognitionTest* launchToStudy(const RecognitionMemberCase& m, int level)
    {
        RecognitionTest* t = launch(m, level);
        if (t) {
            EXPECT_TRUE(waitFor([&] { return t->getPhase() == RecognitionTest::Phase::Study; }, 10));
        }
        return t;
    }

    bool untilTestShown(RecognitionTest* t, double limit = 60)
    {
        return waitFor([&] { return t->isAwaitingAnswer(); }, limit);
    }

    // Whether the test on screen is an item of the study grid.
    static bool currentIsStudied(const RecognitionTest* t)
    {
        return t->isStudied(t->getTestItems()[static_cast<size_t>(t->getTestIndex() - 1)]);
    }
};

} // namespace attention_tests
