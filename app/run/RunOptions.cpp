/*
 * Turns the argument list into a RunOptions in one pass, then checks the combinations that no
 * single option can judge. Each option is offered first to the session options of the base and
 * then to the chain of desktop ones. Errors gather in the CommandLine: one ends the loop, skips
 * the combination checks and comes back through `error` with an empty optional.
 */
#include "app/run/RunOptions.h"

#include <climits>

#include "app/common/CommandLine.h"
#include "app/common/ExerciseInfo.h"
#include "app/host/SpeechSynth.h"

namespace app {

std::optional<RunOptions> RunOptions::parse(const std::vector<std::string>& args, std::string& error)
{
    RunOptions o;
    CommandLine cl(args);
    while (!cl.done() && !cl.failed()) {
        const std::string opt = cl.take();
        if (o.take(cl, opt)) {
            // an option of every session run
        } else if (opt == "--fullscreen") {
            o.fullscreen = true;
        } else if (opt == "--no-hide-pause") {
            o.hidePauseAllowed = false;
        } else if (opt == "--autoplay") {
            o.autoplay = true;
        } else if (opt == "--autoplay-skill") {
            // A skill is autoplay that answers.
            if (auto v = cl.number(0, 1)) {
                o.autoplaySkill = *v;
                o.autoplay = true;
            }
        } else if (opt == "--trace") {
            cl.text(o.traceFile);
        } else if (opt == "--screenshots-every") {
            // Takes two values, the interval and then the folder. The pair is stored only once
            // both are read, so a failed folder leaves the option unset.
            auto s = cl.number(0.01, 1e6);
            std::string dir;
            if (s) cl.text(dir);
            if (s && !cl.failed()) o.screenshotsEvery = std::make_pair(*s, dir);
        } else if (opt == "--play-screenshots") {
            cl.text(o.playScreenshots);
        } else if (opt == "--speed") {
            if (auto v = cl.number(0.01, 1000)) o.speed = *v;
        } else if (opt == "--planning") {
            cl.text(o.planningFile);
        } else if (opt == "--exercise") {
            // No value leaves the whole parse loop, not just this branch.
            auto v = cl.value();
            if (!v) break;
            auto info = ExerciseInfo::parse(*v);
            if (!info)
                cl.setError("unknown exercise ID \"" + *v + "\": IDs run from " +
                            std::to_string(ExerciseInfo::kFirstId) + " to " + std::to_string(ExerciseInfo::kLastId) +
                            " (velkora exercises lists them)");
            else
                o.exercise = info->id;
        } else if (opt == "--level") {
            auto v = cl.value();
            if (!v) break;
            auto l = CommandLine::parseInteger(*v);
            // -1 is let through before the range is tested; -2, 0 and 11 are refused like text
            // that is no integer.
            if (!l || (*l != -1 && (*l < 1 || *l > 10)))
                cl.setError("--level takes 1 to 10, or -1 for the automatic level, not \"" + *v + "\"");
            else
                o.level = static_cast<int>(*l);
        } else if (opt == "--session-time") {
            // The limits given to integer() are those of int, so the cast keeps the value.
            if (auto v = cl.integer(0, INT_MAX)) o.sessionTime = static_cast<int>(*v);
        } else if (opt == "--user") {
            if (auto v = cl.integer(INT_MIN, INT_MAX)) o.user = static_cast<int>(*v);
        } else if (opt == "--speech-rate") {
            if (auto v = cl.integer(SpeechSynth::kLeastWordsPerMinute, SpeechSynth::kMostWordsPerMinute))
                o.speechRate = static_cast<int>(*v);
        } else if (opt == "--db") {
            cl.text(o.database);
        } else if (opt == "--lang") {
            cl.language(o.language);
        } else {
            cl.setError("unknown option \"" + opt + "\"");
        }
    }
    if (!cl.failed()) {
        // Done after the loop so that options may come in any order. The optional ones are tested
        // for being given, not for their value: --session-time 0 without --exercise is refused
        // too. One conflict is reported, the first in this chain.
        if (!o.planningFile.empty() && o.exercise)
            cl.setError("--planning and --exercise do not go together: a planning file names its exercises");
        else if ((o.level || o.sessionTime) && !o.exercise)
            cl.setError("--level and --session-time go with --exercise");
        else if (o.user && !o.planningFile.empty())
            cl.setError("--user goes with --exercise or the demo planning: a planning file names its user");
    }
    if (cl.failed()) {
        error = cl.error();
        return std::nullopt;
    }
    return o;
}

} // namespace app
