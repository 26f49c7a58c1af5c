// How a compilation keeps its progress window answering: every call the
// engine makes on its sink is timed, as a window would see it. Run once
// without a cancel (the largest silence between two calls, and between two
// Steps), then with a Cancel clicked at given moments: the click is noticed
// at the next call, where the window calls IQBCore::Cancel, and the time to
// the end of Compile is the user's wait.
//
// usage: engine_progress_bench SOURCE_FOLDER START_PAGE fast|better

#include "engine/qbcore.h"
#include "platform/com.h"
#include "project/project.h"
#include "project/project_defaults.h"
#include "project/standalone_project_ui.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A window that takes no time to paint: it notes when it hears from the
// engine and clicks Cancel once the given moment has passed.
class TimingSink final : public IQBProgressSink {
public:
    TimingSink(IQBCore& engine, double cancelAfterMs)
        : engine_(engine), cancelAfter_(cancelAfterMs) {}

    platform::HRESULT QB_STDCALL QueryInterface(const platform::IID&, void** object) override {
        *object = nullptr;
        return platform::E_NOINTERFACE;
    }
    platform::ULONG QB_STDCALL AddRef() override { return 1; }
    platform::ULONG QB_STDCALL Release() override { return 1; }
    platform::HRESULT QB_STDCALL SetRange(std::int32_t) override {
        start_ = last_ = lastStep_ = Clock::now();
        return 0;
    }
    platform::HRESULT QB_STDCALL Step(const char*) override {
        ++steps_;
        heard(true);
        return 0;
    }
    platform::HRESULT QB_STDCALL Reserved() override {
        ++waits_;
        heard(false);
        return 0;
    }
    platform::HRESULT QB_STDCALL Message(const char*) override { return 0; }

    Clock::time_point start_, last_, lastStep_;
    double largestSilence = 0;
    double largestStepGap = 0;
    double cancelNoticedMs = -1;
    int steps_ = 0;
    int waits_ = 0;

private:
    void heard(bool step) {
        const Clock::time_point now = Clock::now();
        largestSilence = std::max(largestSilence, millisecondsBetween(last_, now));
        last_ = now;
        if (step) {
            largestStepGap = std::max(largestStepGap, millisecondsBetween(lastStep_, now));
            lastStep_ = now;
        }
        if (cancelAfter_ >= 0 && cancelNoticedMs < 0 &&
            millisecondsBetween(start_, now) >= cancelAfter_) {
            cancelNoticedMs = millisecondsBetween(start_, now);
            engine_.Cancel();
        }
    }

    IQBCore& engine_;
    double cancelAfter_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: engine_progress_bench SOURCE_FOLDER START_PAGE fast|better\n");
        return 2;
    }
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("progress-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    project::StandaloneProjectUI ui;
    project::TProject project(ui);
    project::ApplyProjectDefaults(project, {});
    project.settings.title = "Progress bench";
    project.settings.ebook_directory = argv[1];
    project.settings.start_page = std::string(argv[1]) + "/" + argv[2];
    project.settings.target_directory = work.string();
    project.settings.ebk_filename = "bench";
    project.settings.compress_option = std::string(argv[3]) == "fast"
                                           ? vocabulary::CompressOption::FastSpeed
                                           : vocabulary::CompressOption::BetterRatio;
    project.setFileName((work / "bench.qbj").string());
    project.Save();

    const auto run = [&](double cancelAfterMs) {
        const platform::ComPtr<IQBCore> engine(QBCore());
        engine->SetParentWindow(nullptr);
        engine->LoadProject(project.FileName().c_str());
        TimingSink sink(*engine.get(), cancelAfterMs);
        const Clock::time_point begin = Clock::now();
        const int result = engine->Compile(&sink);
        const Clock::time_point end = Clock::now();
        const double total = millisecondsBetween(sink.start_, end);
        if (cancelAfterMs < 0) {
            std::printf(
                "%s: %.0f ms (%.0f ms with the listing), %d steps, %d waits reported, "
                "largest silence %.1f ms, largest gap between steps %.1f ms\n",
                argv[3], total, millisecondsBetween(begin, end), sink.steps_, sink.waits_,
                sink.largestSilence, sink.largestStepGap);
        } else if (sink.cancelNoticedMs >= 0) {
            std::printf(
                "%s: Cancel at %4.0f ms: noticed after %5.1f ms, stopped %6.1f ms after "
                "the click (result %d)\n",
                argv[3], cancelAfterMs, sink.cancelNoticedMs - cancelAfterMs, total - cancelAfterMs,
                result);
        } else {
            std::printf("%s: Cancel at %4.0f ms: the compilation had ended (%.0f ms)\n", argv[3],
                        cancelAfterMs, total);
        }
        return total;
    };
    const double whole = run(-1);
    for (const double fraction : {0.1, 0.25, 0.5, 0.75, 0.9}) run(whole * fraction);
    std::filesystem::remove_all(work);
    return 0;
}
