/*
 * Picks the command from the first argument and hands the rest to the class that carries it out,
 * turning the ExitStatus it returns into the number for the shell. Help is settled before any
 * command starts, so asking for it opens no database and plays nothing. CatalogueCommand starts
 * this same program again with "run" as its first argument, so that word and the options it passes
 * must keep working here.
 */
#include "app/cli/Program.h"

#include <cstdio>

#include "app/cli/CatalogueCommand.h"
#include "app/cli/ExercisesCommand.h"
#include "app/common/Console.h"
#include "app/run/RunCommand.h"
#include "app/soak/SoakCommand.h"
#include "app/store/ProgressPage.h"
#include "app/store/ResultsCommand.h"

namespace app {

// The whole help text as one literal, valid for the life of the program. Option names, defaults
// and exit codes are repeated here by hand, so a change in a command's parser needs one here too.
const char* Program::usage()
{
    // A raw string: line breaks and quotes stand as written, and it ends at the first closing
    // parenthesis followed directly by a quote, so the text must not contain that pair.
    return R"(usage: velkora [run] [options]       run a session (a window when there is a display)
       velkora results [--csv | --json] [--user ID] [--db PATH]
       velkora progress --html FILE [--user ID] [--db PATH]
       velkora exercises
       velkora soak [--count N] [--seed S] [--exercises LIST]
       velkora catalogue --html DIR [--lang en|es] [--ids LIST] [--jobs N]
       velkora help

What to run (one of; without either, a demo session of one exercise per area):
  --planning FILE         a planning JSON as the host hands it out
  --exercise ID           one free exercise (velkora exercises lists the IDs)
    --level L             1 to 10, or -1 for the automatic level (the default)
    --session-time S      repeat the exercise until S seconds are used up
  --user ID               the user of --exercise or the demo session (default 0)

How to run it:
  --headless              draw offscreen, the clock running as fast as it can
  --fullscreen            open the window full screen (F11 toggles)
  --speed X               a headless run paced at X seconds of its clock per real second
  --seed N                repeat a run: the same seed and input give the same reports
  --input FILE            play a script, one event a line, times in seconds from the
                          start, points in design units (1920 wide, origin bottom left):
                            T tap X Y | T down X Y | T move X Y | T up X Y | T key CODE
                          key codes: 6 back, 26-29 arrows, 159-162 D-pad, 163 centre, 164 Enter
  --autoplay              move on by itself: "continue now" on the progress panel, the
                          touch-to-continue strip and the bottom-right button after a while
  --autoplay-skill P      autoplay that also answers, rightly with probability P (0 to 1;
                          0, the default, never answers); otherwise wrongly or not at all
  --screenshot T:FILE     a PNG at T seconds (repeatable)
  --screenshots-every S DIR   a PNG every S seconds into DIR, and DIR/end.png at the end
  --play-screenshots DIR  PNGs of the moments that show each exercise into DIR: eN-1-instructions,
                          eN-2-play (an answer due), eN-3-feedback, eN-4-later, eN-5-end
  --trace FILE            every host call as a JSON line; writes to the database say
                          "stored":true or "stored":false
  --max-seconds N         stop a run that has not ended after N seconds of its clock
                          (a headless run stops after 3600 when not given)
  --db PATH               the database (default $XDG_DATA_HOME/velkora/velkora.db,
                          or ~/.local/share/velkora/velkora.db)
  --lang en|es            the language (default from LC_ALL, LC_MESSAGES, LANG; else en)
  --speech-rate WPM       speech at WPM words a minute (80 to 260; default 140, calm)
  --assets DIR            the asset folder "High" (default: the one built with the program)
  --no-hide-pause         the pause panel cannot be slid away

velkora soak: headless, N exercises (default 50) drawn from the built ones (or from
LIST, IDs separated by commas) at random levels, played in planned sessions, each at
a skill of 1, 0.5 or 0: the answering autoplayer at 1 and 0.5, random touches, drags
and keys (the pause panel included) at 0; every report is checked, and so are missing
assets and texts; the mean score is printed per skill. The seed (default the time)
decides it all.
  --budget S              fail an exercise with no report after S seconds of virtual
                          time (default 1800)
  --summary FILE          the figures as JSON
  --lang en|es, --assets DIR   as for run

velkora catalogue: a page of pictures of the exercises, DIR/index.html: every built exercise
(or the IDs of LIST) played headless at levels 1, 5 and 10 with a fixed seed by the answering
autoplayer, pictured at its instructions, in play, after an answer and at the end, grouped by
area with its description; N runs at a time (default one per core); unbuilt IDs are listed.
  --lang en|es, --assets DIR   as for run

Exit status:
  0  the session ended (planningEnds, freeTestEnds, closeAndExit, or "continue later");
     also the other commands done; a soak without failures
  1  the session ended, but a screenshot or the trace could not be written, or an
     asset failed to load during the run; a soak with failures
  2  bad usage or input: an option, a planning file, an exercise ID, an input script,
     an output path that is a database, missing or broken assets every run needs
  3  --max-seconds reached before the session ended
  4  database error: it cannot be created, opened, read or written
  5  the window was closed before the session ended
)";
}

// Returns the exit status and leaves ending the process to the caller.
int Program::main(const std::vector<std::string>& args)
{
    std::string command = "run";
    std::vector<std::string> rest = args;
    // rfind from position 0 can match only at the start, so this asks whether the first argument
    // lacks a leading dash. With "soak --seed 5" the command is soak and rest is "--seed 5"; with
    // "--seed 5" the command stays run and both words remain in rest. An empty first argument
    // counts as a command and ends up as unknown.
    if (!rest.empty() && rest.front().rfind("-", 0) != 0) {
        command = rest.front();
        rest.erase(rest.begin());
    }
    // Found anywhere, even where an option's value is expected or after an unknown command, it
    // turns the call into help.
    for (const std::string& a : rest)
        if (a == "--help" || a == "-h") command = "help";

    if (command == "help") {
        // Help that was asked for goes to standard output and counts as success; after an unknown
        // command the same text goes to standard error with BadInput.
        std::fputs(usage(), stdout);
        return code(ExitStatus::Ended);
    }
    // Here the options are parsed before the command is called; the commands below get the raw
    // arguments.
    if (command == "run") {
        std::string error;
        auto options = RunOptions::parse(rest, error);
        if (!options) {
            Console::err("velkora: " + error);
            Console::err("(velkora --help tells more)");
            return code(ExitStatus::BadInput);
        }
        return code(RunCommand::run(*options));
    }
    if (command == "results") return code(ResultsCommand::run(rest));
    if (command == "progress") return code(ProgressPage::run(rest));
    if (command == "exercises") return code(ExercisesCommand::run(rest));
    if (command == "soak") return code(SoakCommand::run(rest));
    if (command == "catalogue") return code(CatalogueCommand::run(rest));
    Console::err("velkora: unknown command \"" + command + "\"");
    // The text is passed through %s, so a percent sign in it would not be taken as a format.
    std::fprintf(stderr, "\n%s", usage());
    return code(ExitStatus::BadInput);
}

} // namespace app
