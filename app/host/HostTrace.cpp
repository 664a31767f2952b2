/*
 * Writes each host call as a JSON object on a line of its own. The line is built whole in memory,
 * then written and flushed, and a failure is remembered in failed_.
 */
#include "app/host/HostTrace.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

void put(rapidjson::Writer<rapidjson::StringBuffer>& w, const HostTrace::Value& v)
{
    if (auto* i = std::get_if<int>(&v))
        w.Int(*i);
    else if (auto* b = std::get_if<bool>(&v))
        w.Bool(*b);
    else {
        const auto& s = std::get<std::string>(v);
        // The length is passed so that a text holding a zero byte is not cut short.
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    }
}

} // namespace

std::unique_ptr<HostTrace> HostTrace::open(const std::string& path, std::string& error)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used; it only ever gets an open file,
    // which the destructor can close unchecked.
    return std::unique_ptr<HostTrace>(new HostTrace(f));
}

HostTrace::~HostTrace() { std::fclose(file_); }

void HostTrace::write(double time, const char* call, const std::vector<Value>& args, const std::optional<Value>& result,
                      std::optional<bool> stored)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    // The time is rounded to the nearest millisecond for times from 0 up: 1.2496 becomes 1250.1,
    // is cut to 1250 and is written as 1.25.
    w.Key("t");
    // Milliseconds are enough to read a trace and keep lines short.
    w.Double(static_cast<double>(static_cast<long long>(time * 1000 + 0.5)) / 1000);
    w.Key("call");
    w.String(call);
    w.Key("args");
    w.StartArray();
    for (const Value& v : args) put(w, v);
    w.EndArray();
    if (result) {
        w.Key("result");
        put(w, *result);
    }
    if (stored) {
        w.Key("stored");
        w.Bool(*stored);
    }
    w.EndObject();
    // The writer escapes newlines and zero bytes inside strings, so fputs sees the whole object
    // and it stays on one line. failed_ is never reset, so one lost line marks the whole trace.
    if (std::fputs(buffer.GetString(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0)
        failed_ = true;
}

} // namespace app
