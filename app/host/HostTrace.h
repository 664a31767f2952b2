#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// Every host call of a run as one JSON line:
//   {"t":1.25,"call":"getAutoLevel","args":[9],"result":1}
//   {"t":14.2,"call":"sendResults","args":["{...}"],"stored":true}
// t is the run's clock in seconds. A call that writes to the host's storage
// (levels, trends, reports, signals) says whether it was stored: false when
// the database refused it. Each line is flushed as it is written, so the
// trace of a killed run ends at its last call.
class HostTrace {
public:
    using Value = std::variant<int, bool, std::string>;

    // Null with `error` set when the file cannot be written.
    static std::unique_ptr<HostTrace> open(const std::string& path, std::string& error);
    ~HostTrace();
    HostTrace(const HostTrace&) = delete;
    HostTrace& operator=(const HostTrace&) = delete;

    void write(double time, const char* call, const std::vector<Value>& args, const std::optional<Value>& result,
               std::optional<bool> stored = std::nullopt);
    // True once a line could not be written (a full disk): the trace is not whole.
    bool failed() const { return failed_; }

private:
    explicit HostTrace(std::FILE* file) : file_(file) {}
    std::FILE* file_;
    bool failed_ = false;
};

} // namespace app
