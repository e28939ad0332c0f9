// Runs the pruned search on a seeded random sweep of requests like those a
// user types (both catalogues, every kind and fraction, with and without
// new shapes, maximum 8; now and then radii near 1e100 or 1e-100) and lists
// the slowest. Each request is timed once; the slowest are timed again and
// ranked by their best time.
//   search_sweep [requests=2000] [seed=1] [shown=10]
#include "BenchCatalogues.h"
#include "core/PrunedSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace halvorn::bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
// Only this many of the slowest requests go through the second pass, so a larger shown argument
// still lists 30 rows at most.
constexpr int Retimed = 30;
constexpr int Repetitions = 5;

struct Request {
    Catalogue catalogue;
    double inner;
    double outer;
    Int16 kind;
    Int16 angle;
    bool includeNew;
};

struct Timed {
    Request request;
    double ms;
    std::string final;
};

// Scales, rounds to a whole number and scales back: 12.3456 with 2 decimals becomes 1234.56, then
// 1235, then 12.35. Halves round away from zero.
double RoundTo(double value, int decimals) {
    const double unit = std::pow(10.0, decimals);
    return std::round(value * unit) / unit;
}

class RequestMaker {
public:
    explicit RequestMaker(std::uint32_t seed) : random_(seed) {}

    Request Make() {
        // Values in braces are drawn from left to right, so a seed gives the same requests again.
        // Reordering the fields or adding a draw changes every later request of that seed.
        Request r{Between(0, 1) == 0 ? Catalogue::Default : Catalogue::Shipped,
                  0,
                  0,
                  static_cast<Int16>(Between(1, KindCount)),
                  static_cast<Int16>(Between(1, AngleCount)),
                  Between(0, 1) == 1};
        r.inner = RoundTo(Real(0.5, 60), Between(0, 4));
        // The factor is at least 1.2, but rounding can undo it: an inner radius of 1 times 1.3
        // rounds back to 1 with no decimals, so equal radii can come up.
        r.outer = RoundTo(r.inner * Real(1.2, 10), Between(0, 8));
        // Two of the twenty values, one request in ten on average, move both radii by the same
        // factor, which keeps their ratio.
        const int magnitude = Between(0, 19);
        if (magnitude < 2) {
            const double shift = magnitude == 0 ? 1e100 : 1e-100;
            r.inner *= shift;
            r.outer *= shift;
        }
        return r;
    }

private:
    int Between(int low, int high) { return random_.Between(low, high); }
    double Real(double low, double high) { return random_.Real(low, high); }
    Random random_;
};

// The host is built before the clock starts, so the time covers the search and the storing of its
// text, but not the setting up.
double TimeOnce(const Request& r, std::string& final) {
    BenchHost host;
    const auto start = Clock::now();
    final = FindShapesPruned({r.inner, r.outer, r.kind, r.angle, r.includeNew, 8}, host);
    return Milliseconds(Clock::now() - start).count();
}

// Sorted by catalogue, so that each is loaded once per pass.
void TimeAll(std::vector<Timed>& timed, int repetitions) {
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
        return a.request.catalogue < b.request.catalogue;
    });
    // The maker draws only Default and Shipped, so starting from Integers makes the first request
    // of each pass load its catalogue.
    Catalogue loaded = Catalogue::Integers;
    for (Timed& t : timed) {
        if (t.request.catalogue != loaded) {
            loaded = t.request.catalogue;
            LoadCatalogue(loaded);
        }
        // Starts above any real time, so that the first run replaces it and later runs can only
        // lower it.
        t.ms = 1e300;
        for (int k = 0; k < repetitions; ++k) {
            t.ms = std::min(t.ms, TimeOnce(t.request, t.final));
        }
    }
    // Puts the slowest first, which main relies on when it cuts the list and prints from its
    // front.
    std::sort(timed.begin(), timed.end(),
              [](const Timed& a, const Timed& b) { return a.ms > b.ms; });
}

void Print(const Timed& t) {
    // Ten significant digits can shorten an outer radius: 123.45678912 prints as 123.4567891.
    std::printf("| %.3f | %s | %s %s | %s | %.10g | %.10g | %s |\n", t.ms,
                CatalogueName(t.request.catalogue), t.request.kind == KindRing ? "rings" : "cones",
                AngleName(t.request.angle).c_str(), t.request.includeNew ? "yes" : "no",
                t.request.inner, t.request.outer, t.final.c_str());
}

} // namespace
} // namespace halvorn::bench

int main(int argc, char** argv) {
    using namespace halvorn::bench;
    const int requests = argc > 1 ? std::atoi(argv[1]) : 2000;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::atol(argv[2]) : 1);
    const int shown = argc > 3 ? std::atoi(argv[3]) : 10;
    RequestMaker maker(seed);
    std::vector<Timed> timed;
    for (int i = 0; i < requests; ++i) {
        timed.push_back({maker.Make(), 0, {}});
    }
    const auto start = Clock::now();
    TimeAll(timed, 1);
    double total = 0;
    // Summed before the second pass, which overwrites the times of the requests it keeps.
    for (const Timed& t : timed) {
        total += t.ms;
    }
    timed.resize(std::min<std::size_t>(timed.size(), Retimed));
    TimeAll(timed, Repetitions);
    std::printf("%d requests, seed %u, %.0f ms searching, %.0f ms in all\n\n", requests, seed,
                total, Milliseconds(Clock::now() - start).count());
    std::printf("| Best ms | Catalogue | Kind | New | Inner | Outer | Final text |\n"
                "|---|---|---|---|---|---|---|\n");
    for (int i = 0; i < shown && i < static_cast<int>(timed.size()); ++i) {
        Print(timed[static_cast<std::size_t>(i)]);
    }
    return 0;
}
