#pragma once

#include <optional>
#include <string>
#include <vector>

namespace runner {

// Walks "--name value" and "--name=value" arguments. Errors are sentences
// for the user; the caller prints them and exits with the usage status.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> args) : args_(std::move(args)) {}

    bool done() const { return next_ >= args_.size(); }
    // The next argument; for "--name=value" only "--name".
    std::string take();
    // The option taken last.
    const std::string& current() const { return current_; }
    // The value of the option just taken; empty with error() set when it is missing.
    std::optional<std::string> value();
    // A value that must not be empty, stored in `into`.
    void text(std::string& into);
    std::optional<long long> integer(long long least, long long most);
    std::optional<double> number(double least, double most);

    const std::string& error() const { return error_; }
    void setError(std::string e) { error_ = std::move(e); }
    bool failed() const { return !error_.empty(); }

    static std::optional<long long> parseInteger(const std::string& text);
    static std::optional<double> parseNumber(const std::string& text);

private:
    std::vector<std::string> args_;
    size_t next_ = 0;
    std::string current_;
    std::optional<std::string> inlineValue_;
    std::string error_;
};

} // namespace runner
