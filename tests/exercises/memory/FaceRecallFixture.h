#pragma once

#include <string>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory19Test.h"

namespace trial_tests {

// The face recall on the virtual clock, with helpers to reach a trial's
// question and to put face files of our own in place of the product's.
class FaceRecallFixture : public MemoryTrialsFixture {
protected:
    using Test = exercises::Memory19Test;

    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets || !director->getAssetFiles().isFileExist("libraryPhotos1.plist")) GTEST_SKIP() << "no generated assets";
    }

    // A record of ours: the photo number, its name key, its age.
    static std::string record(int photo, const std::string& name, int age, const std::string& job = "profesion1")
    {
        char key[32];
        std::snprintf(key, sizeof key, "photo%02d.png", photo);
        return std::string("\"") + key + "\":{\"nombre\":\"" + name + "\",\"edad\":" + std::to_string(age) +
               ",\"tipo_edad\":\"unit\",\"profesion\":\"" + job + "\"}";
    }
    void writeFaces(const std::string& members)
    {
        writeAsset("facesData.json", "{" + members + "}");
        host.texts["unit"] = " years";
    }

    // Through the introduction and the presentation to the candidates,
    // open to answers (or the end).
    void toAnswers(Test* t)
    {
        ASSERT_TRUE(stepUntil([t] { return t->isFinished() || t->isAnswerOpen(); }, 60)) << "no question";
    }
    void toNextTrial(Test* t, int trial)
    {
        ASSERT_TRUE(stepUntil([t, trial] { return t->isFinished() || t->getCurrentIteration() == trial; }, 30));
    }
    static engine::MenuItemSprite* item(const Test* t, bool correct)
    {
        for (const auto& i : t->getItems())
            if ((i->getTag() == 1) == correct) return i.get();
        return nullptr;
    }
    static int count(const std::string& events, const std::string& code)
    {
        int n = 0;
        for (size_t at = events.find("#" + code); at != std::string::npos; at = events.find("#" + code, at + 1)) ++n;
        return n;
    }
    bool warned(const std::string& part) const
    {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace trial_tests
