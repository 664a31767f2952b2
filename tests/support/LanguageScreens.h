#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace testing_support {

// An area fixture's screens saved for review in the language the test is
// run with (its parameter), as <prefix>-<what>-<language><aspect>.png.
template <class Fixture>
class LanguageScreens : public Fixture, public ::testing::WithParamInterface<const char*> {
protected:
    // `assetMarker`, when given, stands for the fixture's own: the screens
    // need that asset rather than the area's.
    explicit LanguageScreens(std::string prefix, const char* assetMarker = nullptr)
        : prefix_(std::move(prefix)), assetMarker_(assetMarker)
    {
    }

    void SetUp() override
    {
        Fixture::SetUp();
        if (assetMarker_) this->haveAssets = this->director->getAssetFiles().isFileExist(assetMarker_);
        this->host.texts.clear();
        this->loadTexts(this->GetParam());
    }

    std::string name(const std::string& what, const std::string& aspect = "") const
    {
        return prefix_ + "-" + what + "-" + this->GetParam() + aspect + ".png";
    }

    // Runs `shots` once at 16:9, 20:9 and 21:9, handing it the aspect part
    // of the file names ("" at 16:9).
    void forEachAspect(const std::function<void(const std::string&)>& shots)
    {
        struct Aspect {
            float width;
            const char* suffix;
        };
        for (const Aspect& a : {Aspect{1920, ""}, Aspect{2400, "-20x9"}, Aspect{2560, "-21x9"}}) {
            SCOPED_TRACE(a.width);
            this->director->setFrameSize({a.width, 1080});
            this->director->setDesignResolutionSize({1920, 1080});
            shots(a.suffix);
        }
    }

private:
    std::string prefix_;
    const char* assetMarker_;
};

} // namespace testing_support
