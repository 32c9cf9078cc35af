/*
 * Lets tests arm failures, inspect a log of calls and replace region query answers, all kept in
 * one process-wide state object. Code under test passes through enterCall, which takes a matching
 * armed fault, logs the call and hands the fault back for the caller to act on. Armed faults are
 * used up by the first matching call, while region overrides stay until reset. StdoutCapture
 * stands apart from that state and redirects the stdout descriptor itself.
 */
#include "ZOV/QOB/Testing.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

#include "ZOV/StringUtility.h"

namespace ZOV::QOB::Testing {

namespace {

struct State {
    // The transparent comparator lets takeFault look up a string_view without building a string.
    std::map<std::string, int32_t, std::less<>> faults;
    // Faults for one detail: operation, then detail.
    std::map<std::pair<std::string, std::string>, int32_t, std::less<>> detailFaults;
    std::vector<CallRecord> log;
    bool logEnabled = true;
    std::map<uint64_t, RegionQueryOverride> regionQueries;
};

State& state() {
    static State* s = new State();  // outlives every static destructor that may log
    return *s;
}

}  // namespace

void failNextCall(std::string_view operation, int32_t code) {
    // Arming the same operation again before it is called replaces the code; faults do not queue
    // up.
    state().faults[std::string(operation)] = code;
}

void failNextCallOn(std::string_view operation, std::string_view detail, int32_t code) {
    state().detailFaults[{std::string(operation), std::string(detail)}] = code;
}

void clearFaults() {
    state().faults.clear();
    state().detailFaults.clear();
}

namespace {

ZOVResult_22_9 injected(int32_t code, std::string_view operation) {
    ZOVResult_22_9 result(code);
    std::string text = "injected failure of ";
    text.append(operation);
    result.addParam(fromUtf8(text));
    return result;
}

}  // namespace

std::optional<ZOVResult_22_9> takeFault(std::string_view operation) {
    auto& faults = state().faults;
    if (faults.empty()) return std::nullopt;
    auto it = faults.find(operation);
    if (it == faults.end()) return std::nullopt;
    const int32_t code = it->second;
    faults.erase(it);
    return injected(code, operation);
}

// A fault for this exact detail wins and leaves an operation-wide one armed. With code 5 armed for
// the operation and 7 for detail "a", a first call on "a" gets 7 and the next call of the
// operation gets 5.
std::optional<ZOVResult_22_9> takeFault(std::string_view operation, std::string_view detail) {
    auto& faults = state().detailFaults;
    if (!faults.empty()) {
        auto it = faults.find(std::pair<std::string, std::string>(operation, detail));
        if (it != faults.end()) {
            const int32_t code = it->second;
            faults.erase(it);
            return injected(code, operation);
        }
    }
    return takeFault(operation);
}

std::optional<ZOVResult_22_9> enterCall(std::string_view operation, std::string detail) {
    // The fault is taken before detail is moved into the log, since the lookup still needs its
    // text. Calls that are made to fail are logged too.
    std::optional<ZOVResult_22_9> fault = takeFault(operation, detail);
    recordCall(operation, std::move(detail));
    return fault;
}

void setCallLogEnabled(bool enabled) { state().logEnabled = enabled; }

bool callLogEnabled() { return state().logEnabled; }

void recordCall(std::string_view operation, std::string detail) {
    if (!state().logEnabled) return;
    auto& log = state().log;
    // A full log loses its oldest half in one go, so the trimming cost is not paid on every call.
    // With a limit of 10, the eleventh call drops five entries and leaves six.
    if (log.size() >= kCallLogLimit) log.erase(log.begin(), log.begin() + kCallLogLimit / 2);
    log.push_back(CallRecord{std::string(operation), std::move(detail)});
}

// This is the live log, so later recording, trimming or clearing can invalidate references to its
// entries; callsOf returns copies instead.
const std::vector<CallRecord>& callLog() { return state().log; }

std::vector<CallRecord> callsOf(std::string_view operation) {
    std::vector<CallRecord> out;
    for (const CallRecord& r : state().log) {
        if (r.operation == operation) out.push_back(r);
    }
    return out;
}

// Counts only entries still in the log, not those trimmed, cleared or made while logging was off.
std::size_t countCalls(std::string_view operation) { return callsOf(operation).size(); }

void clearCallLog() { state().log.clear(); }

void overrideRegionQuery(uint64_t region, RegionQueryOverride override) {
    state().regionQueries[region] = std::move(override);
}

const RegionQueryOverride* regionQueryOverride(uint64_t region) {
    const auto& overrides = state().regionQueries;
    if (overrides.empty()) return nullptr;
    const auto it = overrides.find(region);
    // The pointer refers into the map and stays valid until reset clears it; a new override for
    // the same region changes the object in place.
    return it != overrides.end() ? &it->second : nullptr;
}

// Leaves the logging switch as it was.
void reset() {
    clearFaults();
    clearCallLog();
    state().regionQueries.clear();
}

StdoutCapture::StdoutCapture() {
    // Text buffered before the capture must reach the real stdout first, or it would end up in the
    // captured text.
    std::cout.flush();
    std::fflush(stdout);
    char path[] = "/tmp/zov-stdout-XXXXXX";
    captureFd_ = ::mkstemp(path);
    if (captureFd_ < 0) return;
    ::unlink(path);
    savedFd_ = ::dup(STDOUT_FILENO);
    if (savedFd_ < 0 || ::dup2(captureFd_, STDOUT_FILENO) < 0) {
        ::close(captureFd_);
        captureFd_ = -1;
    }
}

StdoutCapture::~StdoutCapture() { finish(); }

std::string StdoutCapture::finish() {
    // Makes a repeated call harmless, which the destructor relies on after an explicit finish.
    if (captureFd_ < 0) return std::string();
    // Flushed while stdout still points at the temporary file, so that buffered output belongs to
    // the capture.
    std::cout.flush();
    std::fflush(stdout);
    ::dup2(savedFd_, STDOUT_FILENO);
    ::close(savedFd_);
    savedFd_ = -1;
    std::string text;
    // The duplicated descriptor shares its file offset, which the writes left at the end, so
    // reading has to start by rewinding.
    if (::lseek(captureFd_, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(captureFd_, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(captureFd_);
    captureFd_ = -1;
    return text;
}

}  // namespace ZOV::QOB::Testing
