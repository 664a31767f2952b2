/*
 * Builds an exercise session around an in-memory store and advances it frame by frame, timing each
 * step on the real clock while the exercise is given virtual time. The constructor loads the texts
 * and store, then sets up the director, its audio and the host before launching the application.
 * step() moves one frame; reachAnswering() repeats it, queuing taps to get past screens that wait.
 * Without texts or store there is no director, so isValid() must be checked before stepping.
 */
#include "BenchSession.h"

#include <chrono>

#include "app/host/DesktopHost.h"
#include "app/run/PlanningSource.h"
#include "app/store/ResultStore.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/audio/VirtualAudio.h"
#include "exercises/attention/CancellationTest.h"
#include "exercises/calculation/Calculation1Test.h"
#include "exercises/visuomotor/VisioMotor1Test.h"
#include "framework/GenericTest.h"
#include "host/ContextManager.h"
#include "session/Application.h"

namespace bench {

// The desktop host, keeping the reports for the benchmark to read.
class BenchHost : public app::DesktopHost {
public:
    using DesktopHost::DesktopHost;
    void sendResults(const std::string& json) override
    {
        // The desktop host handles the report first; the copy kept here is what
        // BenchSession::reports() returns.
        DesktopHost::sendResults(json);
        reports.push_back(json);
    }
    std::vector<std::string> reports;
};

namespace {

bool answering(framework::GenericTest& test)
{
    // A shown grid may still be fading in; opacity 255 marks the end of the fade.
    if (auto* grid = dynamic_cast<exercises::CancellationTest*>(&test))
        return grid->isGridShown() && grid->getGridPanel()->getOpacity() == 255;
    if (auto* columns = dynamic_cast<exercises::Calculation1Test*>(&test)) return columns->isPlayListenerEnabled();
    // An exercise this bench does not know yet: its first iteration.
    return test.getCurrentIteration() >= 1;
}

} // namespace

BenchSession::BenchSession(const std::string& assets, int exerciseId, int level, long seed, double frameSeconds)
    : frame_(frameSeconds), synth_(false)
{
    std::string error;
    texts_ = app::TextCatalogue::load(assets, "en", error);
    store_ = app::ResultStore::openForWriting(":memory:", error);
    if (!texts_ || !store_) return;
    const std::string planning = app::PlanningSource::freeExercise(exerciseId, level, 0, 1);
    // The flag is set through a static call, so it is not tied to this session and is cleared
    // before each launch.
    host::ContextManager::setSessionInProgress(false);
    director_ = std::make_unique<engine::Director>();
    director_->setFrameSize({1920, 1080});
    director_->setService<engine::Audio>(std::make_shared<engine::VirtualAudio>());
    app::ResultStore::Run record{seed, "en", "bench", planning, 1, 0};
    const int64_t runId = store_->beginRun(record).value_or(0);
    host_ = std::make_unique<BenchHost>(app::DesktopHost::Parts{*texts_, synth_, nullptr, *store_, nullptr}, planning,
                                        runId, true);
    session::Application::applicationDidFinishLaunching(*director_, assets, seed);
    director_->setAnimationInterval(frame_);
}

BenchSession::~BenchSession()
{
    // The host goes before the store, texts and synth it was given, which as members outlive this
    // body.
    host_.reset();
    director_.reset();
}

framework::GenericTest* BenchSession::test() const
{
    engine::Scene* scene = director_ ? director_->getRunningScene() : nullptr;
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<framework::GenericTest*>(scene->getChildren()[0].get());
}

double BenchSession::step(double dt)
{
    const bool before = test() != nullptr;
    const auto t0 = std::chrono::steady_clock::now();
    director_->step(static_cast<float>(dt > 0 ? dt : frame_));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Only the first frame that takes test() from null to an exercise counts: if that frame took
    // 180 ms, launchMs() stays at 180 whatever later frames cost.
    if (!before && test() && launchMs_ == 0) launchMs_ = ms;
    return ms;
}

bool BenchSession::reachAnswering(double maxSeconds)
{
    // The limit is compared with the director's total time, not the time since this call, so a
    // second call with the same limit gets no new allowance.
    while (!director_->isEnded() && director_->getTotalTime() < maxSeconds) {
        framework::GenericTest* t = test();
        if (t && !director_->isInTransition()) {
            if (answering(*t)) return true;
            // A touch-to-continue strip (a tutorial's, a self-administered
            // start's) waits for a touch, as it waits for a patient's.
            if (engine::Node* strip = t->getStartLayer(); strip && strip->isVisible() && strip->getOpacity() > 0)
                director_->queueTap({100, 540});
            // The looping tutorial waits for any touch.
            if (auto* columns = dynamic_cast<exercises::Calculation1Test*>(t); columns && columns->isTutorialRunning())
                director_->queueTap({100, 540});
            if (auto* ball = dynamic_cast<exercises::VisioMotor1Test*>(t); ball && ball->isTutorialRunning())
                director_->queueTap({100, 540});
        }
        step();
    }
    return false;
}

const std::vector<std::string>& BenchSession::reports() const
{
    // A shared empty list lets a reference be returned even when there is no host.
    static const std::vector<std::string> none;
    return host_ ? host_->reports : none;
}

} // namespace bench
