/*
 * Runs a soak from the command line and turns its result into printed figures, an optional JSON
 * summary and an exit status. The arguments become SoakOptions, Soak::run plays them, and the
 * returned Result is then only read. Figures go out through say(), while errors and the list of
 * failures go to Console::err. A bad argument, a refused summary path or a soak that cannot start
 * returns BadInput before any figure is printed.
 */
#include "app/soak/SoakCommand.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "app/common/Console.h"
#include "runner/OutputPath.h"
#include "app/soak/Soak.h"
#include "app/soak/SoakOptions.h"

namespace app {
namespace {

void say(const char* fmt, auto... args) { Console::out("velkora soak: " + Console::format(fmt, args...)); }

std::string joined(const std::vector<int>& ids)
{
    std::string s;
    for (int id : ids) s += (s.empty() ? "" : ", ") + std::to_string(id);
    return s;
}

std::string levelText(int level) { return level == -1 ? "auto" : std::to_string(level); }

} // namespace

ExitStatus SoakCommand::run(const std::vector<std::string>& args)
{
    std::string error;
    std::optional<SoakOptions> options = SoakOptions::parse(args, error);
    if (!options) {
        Console::err("velkora soak: " + error);
        Console::err("(velkora --help tells more)");
        return ExitStatus::BadInput;
    }
    // The summary path is checked before the soak starts, so a refused path costs no long run.
    if (!options->summaryFile.empty())
        if (auto why = runner::OutputPath::refusal(options->summaryFile, "")) {
            Console::err("velkora soak: will not write " + options->summaryFile + ": " + *why);
            return ExitStatus::BadInput;
        }
    std::optional<Soak::Result> r = Soak::run(*options, error);
    if (!r) {
        Console::err("velkora soak: " + error);
        return ExitStatus::BadInput;
    }

    // The seed comes from the result, since the one in the options is empty when none was given.
    say("%d exercise%s drawn from IDs %s, seed %ld, %g s of virtual time allowed each", options->count,
        options->count == 1 ? "" : "s", joined(options->exercises).c_str(), r->seed, options->budget);
    struct PerId {
        int played = 0, reported = 0;
        double seconds = 0;
        long results = 0;
    };
    // The map keeps its entries sorted by ID, and a row exists only for an ID that was played. So
    // s.played is at least 1 when the seconds are divided by it, while s.reported can be 0 and
    // needs its own test.
    std::map<int, PerId> perId;
    for (const Soak::Played& p : r->exercises) {
        PerId& s = perId[p.exerciseId];
        ++s.played;
        // Time is added for runs without a report too, so the mean time is over the runs played
        // but the mean score only over those reported.
        s.seconds += p.virtualSeconds;
        if (p.result) {
            ++s.reported;
            s.results += *p.result;
        }
    }
    for (const auto& [id, s] : perId)
        say("  ID %2d: %5d played, %5d reported, %7.1f s of virtual time each, mean score %5.1f", id, s.played,
            s.reported, s.seconds / s.played, s.reported ? static_cast<double>(s.results) / s.reported : 0.0);
    say("%zu exercises in %d session%s: %d reports (%d with the time run out), %zu failure%s", r->exercises.size(),
        r->sessions, r->sessions == 1 ? "" : "s", r->reports, r->expired, r->failures.size(),
        r->failures.size() == 1 ? "" : "s");
    // The cast makes the argument match %llu on platforms where uint64_t is unsigned long.
    say("%.1f s of virtual time (%llu frames) in %.2f s of real time", r->virtualSeconds,
        static_cast<unsigned long long>(r->frames), r->realSeconds);
    say("monkey: %d taps, %d drags, %d keys, %d pauses", r->monkey.taps, r->monkey.drags, r->monkey.keys,
        r->monkey.pauses);
    say("answering player: %d right answers, %d wrong", r->rightAnswers, r->wrongAnswers);
    for (double skill : Soak::kSkills) {
        int reported = 0;
        long results = 0;
        // The comparison is exact, so a run counts here only if its skill equals an entry of
        // kSkills to the last bit. Two reports of 60 and 90 give a mean of 75.0.
        for (const Soak::Played& p : r->exercises)
            if (p.skill == skill && p.result) {
                ++reported;
                results += *p.result;
            }
        say("  skill %.1f%s: %4d reported, mean score %5.1f", skill, skill == 0 ? " (the monkey)" : "", reported,
            reported ? static_cast<double>(results) / reported : 0.0);
    }
    say("peak resident memory %.1f MB", static_cast<double>(r->peakRssKb) / 1024);

    // The status can only change from Ended to Failed from here on. A summary that cannot be
    // written does not return early, so the failures below are still listed.
    ExitStatus status = ExitStatus::Ended;
    if (!options->summaryFile.empty()) {
        std::ofstream out(options->summaryFile, std::ios::binary | std::ios::trunc);
        out << Soak::summaryJson(*r) << "\n";
        if (!out) {
            Console::err("velkora soak: cannot write " + options->summaryFile);
            status = ExitStatus::Failed;
        }
    }
    for (const Soak::Failure& f : r->failures) {
        const std::string times = f.times > 1 ? " (" + std::to_string(f.times) + " times)" : "";
        // The message is appended after formatting, so a percent sign in it is not read as a
        // conversion.
        Console::err(Console::format("velkora soak: FAILED: exercise %d (ID %d, level %s): ", f.exercise,
                                     f.exerciseId, levelText(f.level).c_str()) +
                     f.message + times);
    }
    if (!r->failures.empty()) {
        Console::err(Console::format("velkora soak: %zu failure%s (repeat with --seed %ld)", r->failures.size(),
                                     r->failures.size() == 1 ? "" : "s", r->seed));
        status = ExitStatus::Failed;
    }
    return status;
}

} // namespace app
