#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "exercises/memory/Memory4Test.h"
#include "exercises/memory/Memory6Test.h"
#include "exercises/memory/Memory9Test.h"
#include "host/ContextManager.h"
#include "support/AreaFixture.h"

namespace trial_tests {

using testing_support::parse;

// The card N-back, the running letters and the tone sequence on the virtual
// clock (speech lasts nothing unless a test says so), every warning kept.
class MemoryTrialsFixture : public testing_support::AreaFixture {
protected:
    MemoryTrialsFixture() : AreaFixture({.assetMarker = "libraryAuxiliar.plist"}) {}

    void SetUp() override
    {
        AreaFixture::SetUp();
        previousSink_ = engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override
    {
        engine::Log::setSink(previousSink_);
        AreaFixture::TearDown();
    }

    // Timed from the frame that shows it: no wait for a cross-fade.
    template <class T>
    T* launch(int level, int selfAdministered = 0)
    {
        host::ContextManager::setSelfAdministratedTime(selfAdministered);
        return show<T>(level);
    }

    // These exercises' runs are long: two minutes unless a test says less.
    bool stepUntil(const std::function<bool()>& done, double limit = 120) { return waitFor(done, limit); }

    void tapNode(const engine::Node* node) { tap(exercises::Memory9Test::worldCentre(node)); }

    // How many times an effect with this path was started since the calls were cleared.
    int effectCount(const std::string& path) const
    {
        int n = 0;
        for (auto& c : audio->calls())
            if (c.kind == engine::VirtualAudio::CallKind::PlayEffect && c.path == path) ++n;
        return n;
    }

    // The effects started since the calls were cleared, in order.
    std::vector<std::string> effects() const
    {
        std::vector<std::string> paths;
        for (auto& c : audio->calls())
            if (c.kind == engine::VirtualAudio::CallKind::PlayEffect) paths.push_back(c.path);
        return paths;
    }

    std::vector<std::string> warnings;

private:
    engine::Log::Sink previousSink_;
};

} // namespace trial_tests
