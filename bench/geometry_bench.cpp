// Cost of the floating-point error detection in InvertCircle: the checked
// library version against the same formula in plain doubles, measured in
// the same run over the same varied circles. The summary prints ns per call
// of both and their ratio.

#include "geometry/Unit5.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The inversion without any check, in the same order of operations.
point2 PlainAdd(const point2& a, const point2& b) { return {a.x + b.x, a.y + b.y}; }
point2 PlainSub(const point2& a, const point2& b) { return {a.x - b.x, a.y - b.y}; }
point2 PlainScale(const point2& p, double s) { return {s * p.x, s * p.y}; }
double PlainLength(const point2& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

point2 PlainInvertPoint(const circle& mirror, const point2& p) {
    const point2& C = mirror.centre;
    const double R = mirror.radius;
    const double l = PlainLength(PlainSub(C, p));
    const double k = R * R / (l * l);
    return PlainAdd(C, PlainScale(PlainSub(p, C), k));
}

// Not inlined, so both versions pay for one call as the library's does.
[[gnu::noinline]] circle PlainInvertCircle(const circle& mirror, circle source) {
    const point2& C = mirror.centre;
    const double R = mirror.radius;
    const point2 c = source.centre;
    double r = source.radius;

    const double d = PlainLength(PlainSub(C, c));
    if (d - r < 1e-6 && d - r > -1e-6)
        r = r + 0.001;

    circle image;
    if (d == 0) {
        image.centre = c;
        image.radius = R * R / r;
    } else {
        const double t1 = (d - r) / d;
        const double t2 = (d + r) / d;
        const point2 A = PlainAdd(C, PlainScale(PlainSub(c, C), t1));
        const point2 B = PlainAdd(C, PlainScale(PlainSub(c, C), t2));
        const point2 imageA = PlainInvertPoint(mirror, A);
        const point2 imageB = PlainInvertPoint(mirror, B);
        image.centre = PlainScale(PlainAdd(imageA, imageB), 0.5);
        image.radius = PlainLength(PlainSub(imageA, imageB)) * 0.5;
    }
    image.colour = source.colour;
    image.fill = source.fill;
    image.path = std::move(source.path);
    return image;
}

// Pairs of mirror and source as a scene produces them: window-sized
// coordinates, radii of a few to a few hundred pixels, some negative radii,
// short path words, and a few concentric and touching sources.
struct Workload {
    std::vector<circle> mirrors;
    std::vector<circle> sources;
};

constexpr std::size_t kPairs = 4096;

const Workload& SharedWorkload() {
    static const Workload workload = [] {
        Workload w;
        std::mt19937_64 random(20240611);
        std::uniform_real_distribution<double> coordinate(0, 800);
        std::uniform_real_distribution<double> radius(2, 300);
        std::uniform_int_distribution<int> kind(0, 99);
        const std::vector<std::string> paths = {"", "", "0", "12", "n0101", "3210"};
        for (std::size_t i = 0; i < kPairs; ++i) {
            circle mirror(coordinate(random), coordinate(random), radius(random));
            circle source(coordinate(random), coordinate(random), radius(random));
            source.colour = static_cast<Colour>(random() & 0xFFFFFF);
            source.fill = (random() & 1) != 0;
            source.path = paths[i % paths.size()];
            const int k = kind(random);
            if (k < 3) {
                source.centre = mirror.centre;  // concentric
            } else if (k < 6) {
                source.radius = Length(mirror.centre - source.centre);  // through the mirror's centre
            } else if (k < 16) {
                source.radius = -source.radius;
            }
            w.mirrors.push_back(mirror);
            w.sources.push_back(source);
        }
        return w;
    }();
    return workload;
}

template <circle (*Invert)(const circle&, circle)>
void InvertAll(benchmark::State& state) {
    const Workload& w = SharedWorkload();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            circle image = Invert(w.mirrors[i], w.sources[i]);
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

void BM_InvertCircleChecked(benchmark::State& state) { InvertAll<InvertCircle>(state); }
void BM_InvertCirclePlain(benchmark::State& state) { InvertAll<PlainInvertCircle>(state); }

BENCHMARK(BM_InvertCircleChecked);
BENCHMARK(BM_InvertCirclePlain);

// Keeps the CPU time per call of every run (the median when repeated) for the
// closing summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double nsPerCall = run.GetAdjustedCPUTime() / kPairs;
            if (run.run_type == Run::RT_Iteration)
                single_[run.run_name.function_name] = nsPerCall;
            else if (run.aggregate_name == "median")
                median_[run.run_name.function_name] = nsPerCall;
        }
    }

    void PrintSummary() const {
        const double checked = NsPerCall("BM_InvertCircleChecked");
        const double plain = NsPerCall("BM_InvertCirclePlain");
        if (checked > 0 && plain > 0)
            std::cout << "InvertCircle checked: " << checked << " ns/call, plain: " << plain
                      << " ns/call, ratio checked/plain: " << checked / plain << "\n";
    }

private:
    double NsPerCall(const std::string& name) const {
        if (const auto found = median_.find(name); found != median_.end())
            return found->second;
        const auto found = single_.find(name);
        return found == single_.end() ? 0 : found->second;
    }

    std::map<std::string, double> single_;
    std::map<std::string, double> median_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
