/*
 * Plays each chosen built exercise at three levels in child processes and joins what they leave on
 * disk into one HTML page. The run method drives it: parse settles the options, one Run is made
 * per exercise and level, start launches it, and once its child has ended readBack and thumbnail
 * supply what the Run still lacks. When the loop is over, page turns the Runs into text. Parent
 * and child share only the command line, the exit status and files named after Run::name, so the
 * paths built in start must match those read later.
 */
#include "app/cli/CatalogueCommand.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/common/CommandLine.h"
#include "app/common/ExerciseInfo.h"
#include "app/store/ProgressPage.h"
#include "framework/JsonReader.h"
#include "runner/TextFile.h"

// POSIX leaves this declaration to the program; start passes it on so that a child gets the
// parent's environment.
extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// The moments PlayMoments pictures, in the order they come.
struct Moment {
    const char* file;  // after "eN-"
    const char* caption;
};
// The order here is the order of the pictures on the page. Each file name must match what the run
// command writes for --play-screenshots, or the picture is silently left out. Runs keep pointers
// into this table, so it has to outlive them.
constexpr Moment kMoments[] = {
    {"1-instructions", "instructions"}, {"2-play", "in play"},          {"3-feedback", "after an answer"},
    {"4-later", "a few answers on"},    {"5-end", "the end"},
};

struct Options {
    std::string folder;
    std::string language = "en";
    // Empty until parse replaces it with the whole ID range; afterwards sorted and without
    // duplicates.
    std::vector<int> ids;
    // 0 stands for "not given"; parse turns it into one per core, so the loop in run sees at least
    // 1.
    int jobs = 0;
    // When empty, --assets is not passed on and the child falls back on its own default.
    std::string assets;
};

// One run of one exercise at one level, and what came of it.
struct Run {
    int id = 0;
    int level = 0;
    std::string name;  // "ID-level": the folder of its pictures and its work files
    pid_t pid = -1;
    int status = -1;   // the child's exit status; -1 until it has ended
    double seconds = 0;
    std::string description;
    // Stays empty when the trace holds no readable report, which page treats as nothing to
    // mention.
    std::optional<int> reportedId;
    std::vector<std::pair<const Moment*, std::string>> pictures;  // moment, file name
};

// Reads the options until the arguments end or one fails, then fills in the defaults. On failure
// it returns nullopt with the reason in error, and the caller prints it.
std::optional<Options> parse(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    CommandLine cl(args);
    while (!cl.done() && !cl.failed()) {
        const std::string opt = cl.take();
        if (opt == "--html") {
            cl.text(o.folder);
        } else if (opt == "--lang") {
            cl.language(o.language);
        } else if (opt == "--ids") {
            if (auto ids = cl.exerciseIds()) o.ids = *ids;
        } else if (opt == "--jobs") {
            // The lower bound of 1 keeps 0 free as the mark of an option that was not given.
            if (auto v = cl.integer(1, 256)) o.jobs = static_cast<int>(*v);
        } else if (opt == "--assets") {
            cl.text(o.assets);
        } else {
            cl.setError("unknown option \"" + opt + "\" for catalogue");
        }
    }
    // An earlier failure takes precedence: the missing folder is reported only when nothing else
    // went wrong.
    if (!cl.failed() && o.folder.empty()) cl.setError("catalogue needs --html DIR");
    if (cl.failed()) {
        error = cl.error();
        return std::nullopt;
    }
    if (o.ids.empty())
        for (int id = ExerciseInfo::kFirstId; id <= ExerciseInfo::kLastId; ++id) o.ids.push_back(id);
    // unique drops only neighbouring duplicates, so the sort must come first: 7,3,7 becomes 3,7,7
    // and then 3,7. A repeated ID would otherwise add its levels twice to the same entry in run,
    // with two children writing the same files.
    std::sort(o.ids.begin(), o.ids.end());
    o.ids.erase(std::unique(o.ids.begin(), o.ids.end()), o.ids.end());
    // hardware_concurrency may return 0 when the count is unknown; without the max no child would
    // be started.
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

// The path of the running executable, so that the children are the same build as the parent. The
// bare name is the fallback when the link cannot be read.
std::string self()
{
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string("velkora");
}

// Starts one run as a child of this program, its output into its log.
bool start(Run& r, const Options& o, const std::string& program, const fs::path& work, const fs::path& images)
{
    const std::string level = std::to_string(r.level), id = std::to_string(r.id);
    char seed[32], skill[32];
    std::snprintf(seed, sizeof seed, "%ld", CatalogueCommand::kSeed);
    std::snprintf(skill, sizeof skill, "%g", CatalogueCommand::kSkill);
    // These options must stay valid for the run command. The fixed seed and skill make the runs
    // repeatable, --max-seconds bounds a run that does not end, and each run has its own database,
    // trace and picture folder so that parallel children do not collide.
    std::vector<std::string> args = {program, "run", "--headless", "--exercise", id, "--level", level, "--seed", seed,
                                     "--autoplay-skill", skill, "--lang", o.language, "--max-seconds", "3000",
                                     "--db", (work / (r.name + ".db")).string(),
                                     "--trace", (work / (r.name + ".trace")).string(),
                                     "--play-screenshots", (images / r.name).string()};
    if (!o.assets.empty()) args.insert(args.end(), {"--assets", o.assets});
    std::vector<char*> argv;
    // The pointers refer to the strings in args, so args must not change or go away before
    // posix_spawn has returned. The list has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (work / (r.name + ".log")).string();
    // Order matters: standard output is opened on the log first, then standard error is made a
    // copy of it. The other way round, errors would go to the parent's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // posix_spawn returns an error number instead of setting errno; on 0 the child's pid is in
    // r.pid, which run uses to find this Run again.
    const int failed = posix_spawn(&r.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0;
}

// What the run's trace and log tell: the description the exercise put on its
// pause panel, the ID it reported under, and how long it took on its clock.
void readBack(Run& r, const fs::path& work)
{
    std::ifstream trace(work / (r.name + ".trace"));
    for (std::string line; std::getline(trace, line);) {
        // Each line is a JSON document of its own. Lines of another shape are skipped, and each
        // HasMember test stands before the access it guards, because RapidJSON asserts on a
        // missing member.
        rapidjson::Document d;
        if (!framework::JsonReader::parse(line, d) || !d.IsObject() || !d.HasMember("call") || !d["call"].IsString() ||
            !d.HasMember("args") || !d["args"].IsArray() || d["args"].Empty() || !d["args"][0].IsString())
            continue;
        const std::string call = d["call"].GetString(), arg = d["args"][0].GetString();
        // The description is recognised by its text key, which must end in the 12 characters
        // "_Description" with something before them. The first non-empty result is kept.
        if (call == "getLocalizedString" && r.description.empty() && arg.size() > 12 &&
            arg.compare(arg.size() - 12, 12, "_Description") == 0 && d.HasMember("result") && d["result"].IsString())
            r.description = d["result"].GetString();
        if (call == "sendResults" && !r.reportedId) {
            // The argument of sendResults is itself JSON inside a string, so it needs a second
            // parse. The first report with an integer ID counts.
            rapidjson::Document report;
            if (framework::JsonReader::parse(arg, report) && report.IsObject() && report.HasMember("exerciseID") &&
                report["exerciseID"].IsInt())
                r.reportedId = report["exerciseID"].GetInt();
        }
    }
    std::string unread;
    if (auto log = runner::TextFile::read((work / (r.name + ".log")).string(), runner::TextFile::kScriptBytes, unread)) {
        // The number stands just before this marker. In "took 42.5 s of the run's clock" the
        // marker is found at 9, the last space before it at 4, and atof reads from 5 and stops
        // after 42.5. Without a marker the time stays 0, so the wording must match what the run
        // prints.
        const std::string marker = " s of the run's clock";
        const size_t at = log->find(marker);
        if (at != std::string::npos) {
            const size_t from = log->rfind(' ', at - 1);
            r.seconds = std::atof(log->c_str() + (from == std::string::npos ? 0 : from + 1));
        }
    }
}

// A picture a quarter the size (or what fits the thumbnail), each pixel the
// mean of those it covers, so text stays legible.
bool thumbnail(const fs::path& from, const fs::path& to)
{
    SDL_Surface* loaded = IMG_Load(from.c_str());
    if (!loaded) return false;
    // One fixed format gives four bytes a pixel in the order red, green, blue, alpha, which the
    // averaging below relies on whatever the PNG held.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!src) return false;
    const int w = CatalogueCommand::kThumbWidth, h = CatalogueCommand::kThumbHeight;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = dst != nullptr;
    if (ok) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The source columns this pixel covers, x1 excluded. From 1920 columns to 480, x =
                // 1 covers 4 to 7. From 240 columns, x = 0 would give an empty span 0 to 0; the
                // max widens it to one column, so n is at least 1 in the division below.
                const int x0 = x * src->w / w, x1 = std::max(x0 + 1, (x + 1) * src->w / w);
                const int y0 = y * src->h / h, y1 = std::max(y0 + 1, (y + 1) * src->h / h);
                unsigned sum[4] = {0, 0, 0, 0}, n = 0;
                for (int v = y0; v < y1; ++v)
                    for (int u = x0; u < x1; ++u, ++n) {
                        // Rows are stepped by pitch, not by width times 4, since SDL may pad them.
                        const auto* p = static_cast<const uint8_t*>(src->pixels) + v * src->pitch + u * 4;
                        for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    }
                auto* q = static_cast<uint8_t*>(dst->pixels) + y * dst->pitch + x * 4;
                for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>(sum[c] / n);
            }
        ok = IMG_SavePNG(dst, to.c_str()) == 0;
        SDL_FreeSurface(dst);
    }
    SDL_FreeSurface(src);
    return ok;
}

// The format must take exactly one double; the default rounds to one decimal, so 42.46 gives
// "42.5".
std::string num(double v, const char* format = "%.1f")
{
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The images are shown at 240 by 135, half of kThumbWidth by kThumbHeight each way. These rules
// override the width and height attributes that page writes, so a change to the thumbnail's
// proportions has to be made here as well.
constexpr const char* kStyle = R"css(
body { font-family: sans-serif; color: #3f3f3f; background: #f0f0f0; margin: 2em auto; max-width: 90em; padding: 0 1em; }
h1, h2 { color: #a01127; }
nav a { margin-right: 1em; }
section { background: #fff; border-radius: 8px; padding: 0.5em 1.2em 1em; margin: 1.2em 0; }
section.unbuilt { background: #e6e6e6; color: #6f6f6f; }
.meta { color: #5f6475; margin-top: 0; }
.description { max-width: 60em; }
.level h4 { margin: 0.8em 0 0.3em; }
.level h4 span { font-weight: normal; color: #5f6475; }
.shots { display: flex; flex-wrap: wrap; gap: 0.6em; }
figure { margin: 0; }
figure img { display: block; width: 240px; height: 135px; border: 1px solid #c8c8c8; }
figcaption { font-size: 0.85em; color: #5f6475; }
.failed { color: #a01127; }
)css";

// Builds the whole page as one string. It needs an entry in runs for every built ID in o.ids,
// since runs.at throws without one. Texts from outside go through P::escape before they enter the
// markup.
std::string page(const Options& o, const std::map<int, std::vector<Run>>& runs)
{
    using P = ProgressPage;
    int built = 0;
    for (int id : o.ids)
        if (auto info = ExerciseInfo::of(id); info && info->built) ++built;
    std::string s = "<!DOCTYPE html>\n<html lang=\"" + P::escape(o.language) +
                    "\">\n<head>\n<meta charset=\"utf-8\">\n<title>Velkora: the exercises</title>\n<style>" + kStyle +
                    "</style>\n</head>\n<body>\n<h1>The exercises</h1>\n";
    // The levels are spelled out here and in the progress line of run, so a change to kLevels has
    // to be carried into both.
    s += "<p class=\"meta\">" + std::to_string(built) + " built of the " + std::to_string(o.ids.size()) +
         " exercise IDs listed; texts in " + P::escape(o.language) + "; each played at levels 1, 5 and 10 with seed " +
         std::to_string(CatalogueCommand::kSeed) + " by the answering autoplayer at skill " +
         num(CatalogueCommand::kSkill, "%g") + ".</p>\n<nav>";
    // The break after the first match gives one link per area, and an area without a listed ID
    // gets none, just as it gets no heading below.
    for (int area = 1; area <= 10; ++area)
        for (int id : o.ids)
            if (ExerciseInfo::of(id)->area == area) {
                s += "<a href=\"#area-" + std::to_string(area) + "\">" + P::escape(ExerciseInfo::areaNameOf(area)) +
                     "</a>";
                break;
            }
    s += "</nav>\n";
    for (int area = 1; area <= 10; ++area) {
        bool heading = false;
        for (int id : o.ids) {
            const ExerciseInfo info = *ExerciseInfo::of(id);
            if (info.area != area) continue;
            if (!heading) {
                s += "<h2 id=\"area-" + std::to_string(area) + "\">" + std::to_string(area) + ". " +
                     P::escape(info.areaName) + "</h2>\n";
                heading = true;
            }
            const std::string title = "ID " + std::to_string(id) + ": " + (info.className ? info.className : "no class");
            if (!info.built) {
                s += "<section class=\"unbuilt\" id=\"id-" + std::to_string(id) + "\">\n<h3>" + P::escape(title) +
                     "</h3>\n<p class=\"meta\">not built</p>\n</section>\n";
                continue;
            }
            const std::vector<Run>& levels = runs.at(id);
            s += "<section id=\"id-" + std::to_string(id) + "\">\n<h3>" + P::escape(title) + "</h3>\n";
            // The levels belong to the same exercise, so one note is enough: the first run that
            // reported a different ID supplies it. The description below is likewise taken from
            // the first level that has one.
            for (const Run& r : levels)
                if (r.reportedId && *r.reportedId != id) {
                    s += "<p class=\"meta\">reports as exercise " + std::to_string(*r.reportedId) + "</p>\n";
                    break;
                }
            for (const Run& r : levels)
                if (!r.description.empty()) {
                    s += "<p class=\"description\">" + P::escape(r.description) + "</p>\n";
                    break;
                }
            for (const Run& r : levels) {
                s += "<div class=\"level\"><h4>Level " + std::to_string(r.level) +
                     " <span>" + num(r.seconds) + " s on its clock</span>";
                if (r.status != 0) s += " <span class=\"failed\">the run ended with status " + std::to_string(r.status) + "</span>";
                s += "</h4>\n<div class=\"shots\">\n";
                for (const auto& [moment, file] : r.pictures) {
                    // Paths are relative to index.html and mirror the folders used in run: picture
                    // e1-2-play.png of run 7-5 is img/7-5/e1-2-play.png, its thumbnail
                    // img/7-5/thumb-e1-2-play.png.
                    const std::string full = "img/" + r.name + "/" + file, thumb = "img/" + r.name + "/thumb-" + file;
                    const std::string caption = moment->caption;
                    s += "<figure><a href=\"" + P::escape(full) + "\"><img src=\"" + P::escape(thumb) + "\" width=\"" +
                         std::to_string(CatalogueCommand::kThumbWidth) + "\" height=\"" +
                         std::to_string(CatalogueCommand::kThumbHeight) + "\" alt=\"" + P::escape(title + ", " + caption) +
                         "\"></a><figcaption>" + P::escape(caption) + "</figcaption></figure>\n";
                }
                s += "</div></div>\n";
            }
            s += "</section>\n";
        }
    }
    return s + "</body>\n</html>\n";
}

} // namespace

ExitStatus CatalogueCommand::run(const std::vector<std::string>& args)
{
    std::string error;
    std::optional<Options> o = parse(args, error);
    if (!o) {
        std::fprintf(stderr, "velkora catalogue: %s\n(velkora --help tells more)\n", error.c_str());
        return ExitStatus::BadInput;
    }
    const fs::path folder = o->folder, images = folder / "img", work = folder / "work";
    std::error_code ec;
    // Errors are not looked at here, because what counts is the state tested next: both folders
    // exist, made now or earlier, and the target can be written to.
    fs::create_directories(images, ec);
    fs::create_directories(work, ec);
    if (!fs::is_directory(images) || !fs::is_directory(work) || ::access(folder.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "velkora catalogue: cannot write into %s\n", o->folder.c_str());
        return ExitStatus::BadInput;
    }

    std::map<int, std::vector<Run>> runs;
    std::vector<Run*> queue;
    for (int id : o->ids)
        if (ExerciseInfo::of(id)->built)
            for (int level : kLevels) {
                Run r;
                r.id = id;
                r.level = level;
                r.name = std::to_string(id) + "-" + std::to_string(level);
                runs[id].push_back(r);
            }
    // Pointers are taken only after all Runs are in place, since a growing vector would move them.
    // From here on the lists must not change in size.
    for (auto& [id, list] : runs)
        for (Run& r : list) queue.push_back(&r);

    const std::string program = self();
    size_t next = 0, running = 0;
    std::map<pid_t, Run*> children;
    bool anyFailed = false;
    // Prints one line for an exercise once none of its runs is still at status -1. Levels may end
    // in any order, but the list keeps that of kLevels, so the times do too. Call it after the
    // status and seconds of a Run are set.
    auto reportDone = [&](int id) {
        const std::vector<Run>& list = runs[id];
        if (std::any_of(list.begin(), list.end(), [](const Run& r) { return r.status < 0; })) return;
        std::string times;
        for (const Run& r : list) times += (times.empty() ? "" : ", ") + num(r.seconds);
        const ExerciseInfo info = *ExerciseInfo::of(id);
        std::printf("velkora catalogue: ID %d %s: levels 1, 5, 10 in %s s of its clock%s\n", id, info.className,
                    times.c_str(),
                    std::any_of(list.begin(), list.end(), [](const Run& r) { return r.status != 0; }) ? " (a run failed)"
                                                                                                     : "");
        std::fflush(stdout);
    };
    // Keeps up to o->jobs children going: fill the free places, wait for one child to end, collect
    // its results, repeat.
    while (next < queue.size() || running > 0) {
        while (running < static_cast<size_t>(o->jobs) && next < queue.size()) {
            Run& r = *queue[next++];
            if (start(r, *o, program, work, images)) {
                children[r.pid] = &r;
                ++running;
            } else {
                // 127 is what shells use for a command that could not be run. It also takes the
                // Run off -1, so its exercise can still be reported.
                r.status = 127;
                anyFailed = true;
                reportDone(r.id);
            }
        }
        // Reached when the remaining starts all failed: there is no child to wait for.
        if (running == 0) break;
        int wstatus = 0;
        const pid_t pid = ::waitpid(-1, &wstatus, 0);
        if (pid < 0) {
            // A signal only interrupted the wait, so it is tried again; any other error ends the
            // loop.
            if (errno == EINTR) continue;
            break;
        }
        auto it = children.find(pid);
        if (it == children.end()) continue;
        Run& r = *it->second;
        children.erase(it);
        --running;
        // One number for both ways of ending: an exit with 3 gives 3, a death by signal 9 gives
        // 137.
        r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        if (r.status != 0) anyFailed = true;
        // Done for failed runs too, so the page shows whatever they got as far as writing.
        readBack(r, work);
        for (const Moment& m : kMoments) {
            // Each child plays a single exercise, so its pictures carry the number 1.
            const std::string file = std::string("e1-") + m.file + ".png";
            // A moment without a picture, or whose thumbnail fails, is left off the page and does
            // not make the command fail.
            if (!fs::exists(images / r.name / file)) continue;
            if (thumbnail(images / r.name / file, images / r.name / ("thumb-" + file))) r.pictures.emplace_back(&m, file);
        }
        reportDone(r.id);
    }

    const fs::path index = folder / "index.html";
    {
        std::ofstream out(index, std::ios::binary | std::ios::trunc);
        out << page(*o, runs);
        if (!out) {
            std::fprintf(stderr, "velkora catalogue: cannot write %s\n", index.c_str());
            return ExitStatus::BadInput;
        }
    }
    // The traces, logs and databases were needed only for readBack; this removes those of failed
    // runs as well. The pictures in img stay, as the page links to them.
    fs::remove_all(work, ec);
    IMG_Quit();
    SDL_Quit();
    std::printf("velkora catalogue: wrote %s\n", index.c_str());
    // A failed run still leaves a finished page behind, so only the exit status and the marks on
    // the page tell of it.
    return anyFailed ? ExitStatus::Failed : ExitStatus::Ended;
}

} // namespace app
