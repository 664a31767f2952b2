/*
 * Plays a random plan of exercises through planned sessions in virtual time and collects failures
 * as it goes. Soak::run() checks the assets, loads the texts and opens a store in memory, then
 * hands over to SoakRun, which draws the plan and plays it session by session. In each frame
 * autoplay or the monkey acts, the director steps, and new reports are checked and matched to plan
 * slots in order of arrival. current_ is the slot that logged warnings are charged to, so it has
 * to move on as reports come in.
 */
#include "app/soak/Soak.h"

#include <SDL.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "app/common/ExitStatus.h"
#include "runner/RequiredAssets.h"
#include "app/host/DesktopHost.h"
#include "app/host/SpeechSynth.h"
#include "app/host/TextCatalogue.h"
#include "app/soak/ReportCheck.h"
#include "app/soak/StallWatchdog.h"
#include "app/store/ReportFields.h"
#include "app/store/ResultStore.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/VirtualAudio.h"
#include "framework/GenericTest.h"
#include "host/ContextManager.h"
#include "session/Application.h"

namespace app {
namespace {

// Goes into the planning, the run record and the expected report alike, so the three agree.
constexpr int kUser = 1;
constexpr engine::Size kFrame{1920, 1080};

// One slot of the plan. The level is -1 or 1 to 10; a skill above 0 gives the slot to autoplay, 0
// gives it to the monkey.
struct Planned {
    int id;
    int level;
    double skill;
};

// The desktop host, with every report kept for the soak to check.
class SoakHost : public DesktopHost {
public:
    using DesktopHost::DesktopHost;
    void sendResults(const std::string& json) override
    {
        DesktopHost::sendResults(json);
        reports.push_back(json);
    }
    // Only appended to: SoakRun::session() keeps an index into it from frame to frame.
    std::vector<std::string> reports;
};

// VmRSS and VmHWM of this process in kB (0 without /proc).
void residentMemory(long& rss, long& peak)
{
    rss = peak = 0;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind() from position 0 matches only at the start of the line. Both labels are six
        // characters long, and atol() skips the blanks before the figure and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6);
    }
}

// The two lists run in parallel: IDs 3 and 7 at levels -1 and 4 give [3,7] and [-1,4].
std::string planningFor(const std::vector<Planned>& plan, int planningId)
{
    std::string ids, levels;
    for (const Planned& p : plan) {
        if (!ids.empty()) {
            ids += ",";
            levels += ",";
        }
        ids += std::to_string(p.id);
        levels += std::to_string(p.level);
    }
    // In the planned order, no progress panel between exercises.
    return "{\"accessType\":1,\"executionType\":1,\"showProgress\":false,\"idUser\":" + std::to_string(kUser) +
           ",\"idPlanning\":" + std::to_string(planningId) + ",\"planifiedTests\":[" + ids +
           "],\"planifiedLevels\":[" + levels + "],\"planningTime\":0}";
}

// What is on the screen, for a message about an exercise that overran.
std::string onScreen(engine::Director& director)
{
    // Unlike Monkey::runningTest(), this also looks during a transition, since an exercise can
    // overrun there too.
    engine::Scene* scene = director.getRunningScene();
    if (!scene || scene->getChildren().empty()) return "nothing";
    auto* test = dynamic_cast<framework::GenericTest*>(scene->getChildren()[0].get());
    if (!test) return "the session scene";
    std::string s = "the exercise at iteration " + std::to_string(test->getCurrentIteration()) + " of " +
                    std::to_string(test->getIterations());
    if (test->isPaused()) s += ", paused";
    if (test->isFinished()) s += ", finished";
    return s;
}

// Speech lines tell of the machine (no voice installed), not of the core.
bool aboutSpeech(const std::string& line)
{
    return line.find("espeak") != std::string::npos || line.find("speech synthesis") != std::string::npos;
}

// One soak from plan to result. run() is good for one call: it appends to the plan and moves the
// result out at the end.
class SoakRun {
public:
    // The monkey's seed here is provisional; run() replaces the monkey once the real seed is
    // known.
    SoakRun(const SoakOptions& o, std::string assets, TextCatalogue texts, std::unique_ptr<ResultStore> store)
        : options_(o), assets_(std::move(assets)), texts_(std::move(texts)), synth_(false), store_(std::move(store)),
          monkey_(0), watchdog_(Soak::kStallSeconds, [](double stalled, const std::string& where) {
              std::fprintf(stderr,
                           "velkora soak: FAILED: no frame has returned for %.0f s of real time, during %s: the "
                           "run hangs\n",
                           stalled, where.c_str());
              // std::_Exit() runs no destructors or exit handlers and need not flush streams, so
              // the message is pushed out first.
              std::fflush(stderr);
              std::_Exit(code(ExitStatus::Failed));
          })
    {
    }

    Soak::Result run()
    {
        // A seed taken from the clock is kept in the result, so that the same plan can be drawn
        // again.
        result_.seed = options_.seed ? *options_.seed : static_cast<long>(std::time(nullptr));
        engine::Rand48 draw(result_.seed);
        // Each slot takes three draws in a fixed order: exercise, level, skill. With the same seed
        // and exercise list, a longer soak therefore begins with the same slots as a shorter one.
        for (int i = 0; i < options_.count; ++i) {
            const int id = options_.exercises[static_cast<size_t>(draw.index(static_cast<int>(options_.exercises.size())))];
            // Gives 0 to 10. 0 becomes -1, the automatic level, which so comes up as often as any
            // single level.
            const int level = draw.index(11);
            const double skill = Soak::kSkills[draw.index(static_cast<int>(std::size(Soak::kSkills)))];
            plan_.push_back({id, level == 0 ? -1 : level, skill});
        }
        // The two players get seeds that differ from the plan's and from each other, so their
        // draws do not follow the same sequence.
        monkey_ = Monkey(result_.seed ^ 0x5EEDL);
        player_ = Autoplay(0, result_.seed ^ 0xA75L);

        // Set after the plan is drawn, because fail() looks the slot up in it. The sink holds
        // `this`, so the previous one is put back before run() returns.
        engine::Log::Sink previous = engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning && !aboutSpeech(line)) fail(current_, "logged: " + line);
        });
        const auto started = std::chrono::steady_clock::now();
        size_t next = 0;
        while (next < plan_.size()) {
            const size_t count = std::min(plan_.size() - next, static_cast<size_t>(Soak::kSessionLength));
            // A session may use up fewer slots than it was given; the rest then start afresh in a
            // new one. It uses up at least one of a non-empty batch, so the loop moves on.
            next += session(next, count, result_.sessions++);
        }
        result_.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        engine::Log::setSink(std::move(previous));
        result_.monkey = monkey_.stats();
        result_.rightAnswers = player_.rightAnswers();
        result_.wrongAnswers = player_.wrongAnswers();
        long rss = 0;
        residentMemory(rss, result_.peakRssKb);
        return std::move(result_);
    }

private:
    void fail(size_t slot, const std::string& message)
    {
        const Planned& p = plan_.at(slot);
        // Slots count from 0, the exercises in messages from 1.
        const int exercise = static_cast<int>(slot) + 1;
        // Searches back through the last entries as long as they belong to the same exercise. A
        // message seen again only raises its count, so a warning logged on every frame stays one
        // entry.
        for (auto f = result_.failures.rbegin(); f != result_.failures.rend() && f->exercise == exercise; ++f)
            if (f->message == message) {
                ++f->times;
                return;
            }
        result_.failures.push_back({exercise, p.id, p.level, message});
    }

    void enter(size_t slot)
    {
        current_ = slot;
        // leave() compares with this snapshot to find the texts missed during this slot.
        keysBefore_ = texts_.missingKeys();
        const Planned& p = plan_[slot];
        watchdog_.setWhere("exercise " + std::to_string(slot + 1) + " of " + std::to_string(plan_.size()) + " (ID " +
                           std::to_string(p.id) + ", level " + std::to_string(p.level) + ")");
    }

    // After the slot's exercise has reported, or failed to.
    void leave(size_t slot, double seconds, const std::string* report)
    {
        Soak::Played played{plan_[slot].id, plan_[slot].level, plan_[slot].skill, seconds, std::nullopt, 0, 0};
        // Without a report the result stays empty, which the summary writes as null.
        if (report)
            played.result = ReportFields::integer(*report, "result");
        std::string keys;
        // A key already missing before the slot began is not charged to it again.
        for (const std::string& k : texts_.missingKeys())
            if (!keysBefore_.count(k)) keys += (keys.empty() ? "" : ", ") + k;
        if (!keys.empty()) fail(slot, "no " + texts_.language() + " text for: " + keys);
        residentMemory(played.rssKb, played.peakRssKb);
        result_.exercises.push_back(played);
    }

    void check(size_t slot, const std::string& report, int position, int planningId)
    {
        ReportCheck::Expected e;
        e.exerciseId = plan_[slot].id;
        e.level = plan_[slot].level;
        e.position = position;
        e.userId = kUser;
        e.planningId = planningId;
        for (const std::string& problem : ReportCheck::problems(report, e)) fail(slot, "report: " + problem);
        // Counts the reports received, with or without problems.
        ++result_.reports;
        if (ReportFields::integer(report, "expiredTime").value_or(0) == 1) ++result_.expired;
    }

    // Plays plan_[first, first + count) as one planned session; returns how
    // many of them it used up (all, or up to the one that failed it).
    size_t session(size_t first, size_t count, int index)
    {
        // This is static state, not part of the director or host made anew below, so it is cleared
        // for each session.
        host::ContextManager::setSessionInProgress(false);
        const int planningId = index + 1;
        const std::string planning =
            planningFor(std::vector<Planned>(plan_.begin() + static_cast<long>(first),
                                             plan_.begin() + static_cast<long>(first + count)),
                        planningId);
        // Entered before anything is set up, so that warnings logged during the start are charged
        // to the first slot.
        enter(first);

        auto director = std::make_unique<engine::Director>();
        director->setFrameSize(kFrame);
        director->setService<engine::Audio>(std::make_shared<engine::VirtualAudio>());
        ResultStore::Run record{result_.seed, texts_.language(), "soak", planning, kUser, planningId};
        std::optional<int64_t> runId = store_->beginRun(record);
        // Gives up the whole batch with a single failure; its exercises get no entry among those
        // played.
        if (!runId) {
            fail(first, "the database failed: " + store_->lastError());
            return count;
        }
        // Made after beginRun(), whose run ID it needs.
        auto host = std::make_unique<SoakHost>(DesktopHost::Parts{texts_, synth_, nullptr, *store_, nullptr}, planning,
                                               *runId, true);
        // Each session has its own seed: with a soak seed of 100, the third session starts from
        // 102.
        session::Application::applicationDidFinishLaunching(*director, assets_, result_.seed + index);

        // A fixed step, so virtual time does not depend on how long a frame really takes.
        const float dt = static_cast<float>(director->getAnimationInterval());
        size_t reported = 0;
        double slotStart = 0;
        bool overran = false;
        while (!director->isEnded()) {
            // Read anew each frame, as a report can move current_ to a slot with another player.
            const double skill = plan_[current_].skill;
            if (skill > 0) {
                player_.setSkill(skill);
                player_.beforeFrame(*director);
            } else {
                monkey_.beforeFrame(*director);
            }
            director->step(dt);
            // Tells the watchdog that the step returned.
            watchdog_.frameDone();
            ++result_.frames;
            const double now = director->getTotalTime();
            // A step may bring no report or several. `reported` is both the number handled and the
            // index of the next one.
            for (; reported < host->reports.size(); ++reported) {
                // An extra report is charged to the last slot. `reported` still grows past
                // `count`, which the code after the loop allows for.
                if (reported >= count) {
                    fail(first + count - 1, "a report more than the session planned: " + host->reports[reported]);
                    continue;
                }
                check(first + reported, host->reports[reported], static_cast<int>(reported) + 1, planningId);
                leave(first + reported, now - slotStart, &host->reports[reported]);
                // The next slot's time starts at this report, so it includes the change from one
                // exercise to the next.
                slotStart = now;
                // After the last report current_ stays where it is, so warnings from the end of
                // the session go to the last slot.
                if (reported + 1 < count) enter(first + reported + 1);
            }
            // The budget is for one exercise, not for the session: with 600, an exercise whose
            // slot starts at 250 overruns once the clock passes 850.
            if (reported < count && now - slotStart > options_.budget) {
                char text[64];
                // %g prints 600 where std::to_string() would give 600.000000.
                std::snprintf(text, sizeof text, "%g", options_.budget);
                fail(first + reported, std::string("no report after ") + text + " s of virtual time (on the screen: " +
                                           onScreen(*director) + ")");
                overran = true;
                break;
            }
        }
        const double now = director->getTotalTime();
        result_.virtualSeconds += now;
        // A session cut short by an overrun was not left to end by itself, so its end signal is
        // not judged.
        if (!overran) {
            const std::optional<std::string>& signal = host->endSignal();
            const std::string how = signal ? "with " + *signal : "without a signal";
            // An early end is charged to the first exercise without a report, a wrong signal after
            // all the reports to the last one.
            if (reported < count)
                fail(first + reported, "the session ended " + how + " before this exercise reported");
            else if (!signal || *signal != "planningEnds")
                fail(first + count - 1, "the session ended " + how + ", not with planningEnds");
        }
        // When all have reported, `reported` is past the batch; the minimum brings it back to the
        // last slot.
        if (host->storageError()) fail(first + std::min(reported, count - 1), "the database failed: " + *host->storageError());
        // The exercise that failed to report still gets its entry. Those after it get theirs in a
        // later session.
        if (reported < count) leave(first + reported, now - slotStart, nullptr);

        // The host first: nothing may reach it once the director is gone.
        host.reset();
        director.reset();
        // In a batch of 5 whose third exercise overruns, `reported` is 2 and 3 slots are used up;
        // the next session starts at the fourth.
        return std::min(count, reported + 1);
    }

    // Held by reference, so the caller's options must outlive this object.
    const SoakOptions& options_;
    std::string assets_;
    TextCatalogue texts_;
    SpeechSynth synth_;
    std::unique_ptr<ResultStore> store_;
    Monkey monkey_;
    Autoplay player_;
    StallWatchdog watchdog_;
    std::vector<Planned> plan_;
    size_t current_ = 0;
    std::set<std::string> keysBefore_;
    Soak::Result result_;
};

} // namespace

std::optional<Soak::Result> Soak::run(const SoakOptions& options, std::string& error)
{
    const std::string assets = options.assets.empty() ? std::string(VELKORA_ASSET_DIR) : options.assets;
    {
        // A director just for this check, gone before the sessions make their own.
        engine::Director scratch;
        if (auto missing = runner::RequiredAssets::check(scratch, assets, options.language)) {
            error = "missing assets: " + *missing;
            return std::nullopt;
        }
    }
    std::optional<TextCatalogue> texts = TextCatalogue::load(assets, options.language, error);
    if (!texts) {
        error = "missing assets: " + error;
        return std::nullopt;
    }
    // The records only live as long as the soak: it checks them as they come.
    std::unique_ptr<ResultStore> store = ResultStore::openForWriting(":memory:", error);
    if (!store) return std::nullopt;

    std::optional<Result> result;
    {
        // The inner block ends the SoakRun, with its store, speech and watchdog, before SDL is
        // shut down.
        SoakRun soak(options, assets, std::move(*texts), std::move(store));
        result = soak.run();
    }
    // What SDL keeps for the whole process goes last, as after a run.
    SDL_Quit();
    return result;
}

std::string Soak::summaryJson(const Result& r)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("seed");
    w.Int64(r.seed);
    w.Key("exercises");
    // Counts the exercises that leave() recorded, which can be fewer than were planned if the
    // database failed.
    w.Int(static_cast<int>(r.exercises.size()));
    w.Key("sessions");
    w.Int(r.sessions);
    w.Key("reports");
    w.Int(r.reports);
    w.Key("expired");
    w.Int(r.expired);
    w.Key("failures");
    w.StartArray();
    for (const Failure& f : r.failures) {
        w.StartObject();
        w.Key("exercise");
        w.Int(f.exercise);
        w.Key("exerciseID");
        w.Int(f.exerciseId);
        w.Key("level");
        w.Int(f.level);
        w.Key("message");
        // The length is passed along, so the writer does not have to search for the end of the
        // text.
        w.String(f.message.c_str(), static_cast<rapidjson::SizeType>(f.message.size()));
        w.Key("times");
        w.Int(f.times);
        w.EndObject();
    }
    w.EndArray();
    w.Key("virtualSeconds");
    w.Double(r.virtualSeconds);
    w.Key("realSeconds");
    w.Double(r.realSeconds);
    w.Key("frames");
    w.Uint64(r.frames);
    w.Key("taps");
    w.Int(r.monkey.taps);
    w.Key("drags");
    w.Int(r.monkey.drags);
    w.Key("keys");
    w.Int(r.monkey.keys);
    w.Key("pauses");
    w.Int(r.monkey.pauses);
    w.Key("rightAnswers");
    w.Int(r.rightAnswers);
    w.Key("wrongAnswers");
    w.Int(r.wrongAnswers);
    w.Key("peakRssKb");
    w.Int64(r.peakRssKb);
    w.Key("played");
    w.StartArray();
    for (const Played& p : r.exercises) {
        w.StartObject();
        w.Key("exerciseID");
        w.Int(p.exerciseId);
        w.Key("level");
        w.Int(p.level);
        w.Key("skill");
        w.Double(p.skill);
        w.Key("virtualSeconds");
        w.Double(p.virtualSeconds);
        w.Key("result");
        // The key is written either way, so each entry has the same members.
        if (p.result)
            w.Int(*p.result);
        else
            w.Null();
        w.Key("rssKb");
        w.Int64(p.rssKb);
        w.Key("peakRssKb");
        w.Int64(p.peakRssKb);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    // The buffer is local; its text is copied into the returned string before it goes.
    return buffer.GetString();
}

} // namespace app
