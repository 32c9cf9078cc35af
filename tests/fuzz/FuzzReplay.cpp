// Replays inputs through a fuzz target's entry without libFuzzer, as libFuzzer runs its
// seeds: LLVMFuzzerInitialize once, then LLVMFuzzerTestOneInput for each file named on the
// command line (a directory stands for every regular file in it, in name order). Prints
// each input's time, and exits with 1 when an input could not be read or took longer than
// the limit.
//
//   replay_<target> [--max-seconds S] FILE|DIR ...
//
// The test run replays the committed seed corpora through it, so that every seed, the
// slow and crashing inputs that fuzzing found included, is a regression test of the
// normal and the sanitizer builds, with a bound on its time.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& arg) {
    std::vector<std::filesystem::path> out;
    if (std::filesystem::is_directory(arg)) {
        for (const auto& entry : std::filesystem::directory_iterator(arg)) {
            if (entry.is_regular_file()) out.push_back(entry.path());
        }
        std::sort(out.begin(), out.end());
    } else {
        out.push_back(arg);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    double maxSeconds = 0.0;  // no limit
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--max-seconds" && i + 1 < argc) {
            maxSeconds = std::strtod(argv[++i], nullptr);
        } else {
            for (const auto& p : inputsOf(arg)) inputs.push_back(p);
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s [--max-seconds S] FILE|DIR ...\n", argv[0]);
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    int status = 0;
    double slowest = 0.0;
    for (const auto& path : inputs) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        if (!file.good() && !file.eof()) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            status = 1;
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        const bool slow = maxSeconds > 0.0 && seconds > maxSeconds;
        std::printf("%8.3f s  %s%s\n", seconds, path.filename().c_str(),
                    slow ? "  (over the limit)" : "");
        if (slow) status = 1;
    }
    std::printf("%zu inputs, slowest %.3f s\n", inputs.size(), slowest);
    return status;
}
