/*
 * Reads a command line from left to right with one cursor, next_. After take() gives an option's
 * name, value(), or one of the checked readers built on it, fetches what belongs to it. take()
 * parks the part after "=" in inlineValue_, and value() uses that up before it consumes another
 * argument. Problems go to error_, where a later one replaces an earlier one.
 */
#include "runner/Arguments.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace runner {

std::string Arguments::take()
{
    // An inline value that was not asked for must not pass to the next option.
    inlineValue_.reset();
    // Requires done() to be false, as the index is not checked here.
    current_ = args_[next_++];
    if (current_.rfind("--", 0) == 0) {
        if (size_t eq = current_.find('='); eq != std::string::npos) {
            inlineValue_ = current_.substr(eq + 1);
            current_.resize(eq);
        }
    }
    return current_;
}

std::optional<std::string> Arguments::value()
{
    if (inlineValue_) {
        auto v = std::move(inlineValue_);
        inlineValue_.reset();
        return v;
    }
    if (done()) {
        setError(current_ + " needs a value");
        return std::nullopt;
    }
    // Taken whatever it looks like: in "--a --b", "--b" becomes the value of "--a".
    return args_[next_++];
}

void Arguments::text(std::string& into)
{
    if (auto v = value()) {
        if (v->empty()) setError("an empty value for an option");
        into = *v;
    }
}

std::optional<long long> Arguments::parseInteger(const std::string& text)
{
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<double> Arguments::parseNumber(const std::string& text)
{
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that does not fit, so "1.5x" leaves end short of the
    // text. It also accepts "inf" and "nan", which isfinite refuses.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long long> Arguments::integer(long long least, long long most)
{
    auto text = value();
    if (!text) return std::nullopt;
    auto v = parseInteger(*text);
    if (!v || *v < least || *v > most) {
        setError(current_ + " takes a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                 ", not \"" + *text + "\"");
        return std::nullopt;
    }
    return v;
}

std::optional<double> Arguments::number(double least, double most)
{
    auto text = value();
    if (!text) return std::nullopt;
    auto v = parseNumber(*text);
    if (!v || *v < least || *v > most) {
        char range[96];
        std::snprintf(range, sizeof range, " takes a number from %g to %g", least, most);
        setError(current_ + range + ", not \"" + *text + "\"");
        return std::nullopt;
    }
    return v;
}

} // namespace runner
