/*
 * Turns a command line into options, one word at a time: parse takes a word and offers it to take,
 * which reads the value that belongs to it. A bad value is recorded in Arguments, not returned, so
 * take answers true for an option it knows even when the value is wrong. The loop stops at the
 * first error, and parse then returns nothing.
 */
#include "runner/SessionOptions.h"

#include <climits>
#include <ctime>

#include "runner/Arguments.h"

namespace runner {

bool SessionOptions::take(Arguments& cl, const std::string& opt)
{
    if (opt == "--headless") {
        headless = true;
    } else if (opt == "--seed") {
        if (auto v = cl.integer(0, LONG_MAX)) seed = static_cast<long>(*v);
    } else if (opt == "--input") {
        cl.text(inputFile);
    } else if (opt == "--screenshot") {
        auto v = cl.value();
        if (!v) return true;
        // Splits at the first colon, so 2.5:a:b.png gives 2.5 and a:b.png. Without a colon `t` is
        // empty, and testing it first keeps npos out of the sum below.
        size_t colon = v->find(':');
        auto t = colon == std::string::npos ? std::nullopt : Arguments::parseNumber(v->substr(0, colon));
        if (!t || *t < 0 || colon + 1 >= v->size())
            cl.setError("--screenshot takes T:FILE (seconds from the start, then a file), not \"" + *v + "\"");
        else
            screenshots.emplace_back(*t, v->substr(colon + 1));
    } else if (opt == "--max-seconds") {
        if (auto v = cl.number(0.001, 1e7)) maxSeconds = *v;
    } else if (opt == "--assets") {
        cl.text(assets);
    } else {
        return false;
    }
    return true;
}

std::optional<SessionOptions> SessionOptions::parse(const std::vector<std::string>& args, std::string& error)
{
    SessionOptions o;
    Arguments cl(args);
    while (!cl.done() && !cl.failed()) {
        const std::string opt = cl.take();
        if (!o.take(cl, opt)) cl.setError("unknown option \"" + opt + "\"");
    }
    if (cl.failed()) {
        error = cl.error();
        return std::nullopt;
    }
    return o;
}

long SessionOptions::seedOrNow() const { return seed ? *seed : static_cast<long>(std::time(nullptr)); }

} // namespace runner
