// The pruned search on catalogues and requests built to be hard. Each
// request runs in a process of its own, so that its peak memory is its own.
// At its deadline the host presses Abort, and the row tells how long the
// search took to stop after that; a search that does not stop within
// seconds more is killed.
//   hard_requests [row]           the known hard requests, one row each
//                                 (or only the one numbered), each
//                                 stopped after two minutes
//   hard_requests climb [seed=1] [starts=12] [steps=15] [deadline-ms=2000]
//       a seeded search for the slowest request: random requests over the
//       hard catalogues, each changed a little again and again, keeping a
//       change whenever it makes the search slower; lists the slowest ten.
//   hard_requests replay FILE [deadline-ms=10000]
//       the requests of the rows of FILE, as this program prints them.
// Every row gives the time, the peak memory, the longest stretch without a
// yield, the final text and a hash of the listed lines.
#include "BenchCatalogues.h"
#include "core/PrunedSearch.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace halvorn::bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

struct Hard {
    Catalogue catalogue;
    SearchRequest request;
};

// Maximum 8 throughout.
const Hard Known[] = {
    {Catalogue::Multiples, {64, 17113088640441024, Ring, Full, true, 8}},
    {Catalogue::Multiples, {64, 3958680082624000, Ring, Full, false, 8}},
    {Catalogue::ConsecutiveNegative, {16632, 16964.64, Ring, Full, false, 8}},
    {Catalogue::Consecutive, {144736.2, 832015.8, Ring, Full, false, 8}},
    {Catalogue::Shipped, {56400000000000, 673304691598331.375, Ring, Full, true, 8}},
    {Catalogue::Default, {95580000000, 1599030000000, Ring, Quarter, true, 8}},
    {Catalogue::Default, {123098400, 1490200000, Cone, Full, true, 8}},
    {Catalogue::Consecutive, {752.4, 1405.909999, Ring, Full, false, 8}},
    {Catalogue::Multiples, {64, 524394369554227264, Ring, Full, false, 8}}, // 64 * 449^6
};
constexpr int KnownDeadlineMs = 120000;
constexpr int KillAfterSeconds = 5;

struct Measured {
    bool finished = false;  // false when stopped at the deadline
    double stopMs = -1;     // from the deadline to the search's return; -1 when killed
    double ms = 0;
    double longestGapMs = 0;
    long peakKb = 0;
    std::int64_t candidates = 0;
    char final[96] = {};
    unsigned long long linesHash = 0;
};

unsigned long long HashOf(const std::vector<std::string>& lines) {
    unsigned long long hash = 1469598103934665603ULL; // FNV-1a
    for (const std::string& line : lines) {
        for (const char c : line + "\n") {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
    }
    return hash;
}

Measured RunHere(const SearchRequest& request, int deadlineMs) {
    Measured m;
    BenchHost host;
    host.deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
    PrunedSearchCounters counters;
    const auto start = Clock::now();
    host.Start();
    const std::string final = FindShapesPruned(request, host, counters);
    host.Finish();
    m.ms = Milliseconds(Clock::now() - start).count();
    m.finished = !host.timedOut;
    m.longestGapMs = host.LongestGapMs();
    m.candidates = counters.candidates;
    if (host.timedOut) {
        m.stopMs = Milliseconds(Clock::now() - host.deadline).count();
        std::snprintf(m.final, sizeof m.final, "(aborted at the deadline)");
        return m;
    }
    std::snprintf(m.final, sizeof m.final, "%s", final.c_str());
    m.linesHash = HashOf(host.Lines());
    return m;
}

// Runs the request in a child process of the loaded catalogue.
Measured RunApart(const SearchRequest& request, int deadlineMs) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        alarm(static_cast<unsigned>((deadlineMs + 999) / 1000 + KillAfterSeconds));
        const Measured m = RunHere(request, deadlineMs);
        const ssize_t written = write(pipeEnds[1], &m, sizeof m);
        _exit(written == static_cast<ssize_t>(sizeof m) ? 0 : 1);
    }
    close(pipeEnds[1]);
    Measured m;
    const ssize_t got = read(pipeEnds[0], &m, sizeof m);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got != static_cast<ssize_t>(sizeof m)) {
        m = {};
        m.ms = Milliseconds(Clock::now() - start).count();
        std::snprintf(m.final, sizeof m.final, "(killed: no stop at the deadline)");
    }
    m.peakKb = usage.ru_maxrss;
    return m;
}

void PrintHeader() {
    std::printf("| Catalogue | Kind | New | Inner | Outer | ms | Peak MB | Longest gap ms | "
                "Stop ms | Candidates | Final text | Lines hash |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|---|\n");
}

void PrintRow(const Hard& h, const Measured& m) {
    const SearchRequest& r = h.request;
    char stop[32] = "-";
    if (!m.finished) {
        std::snprintf(stop, sizeof stop, m.stopMs < 0 ? "killed" : "%.2f", m.stopMs);
    }
    std::printf("| %s | %s %s | %s | %.17g | %.17g | %s%.1f | %.1f | %.2f | %s | %lld | %s | "
                "%016llx |\n",
                CatalogueName(h.catalogue), r.kind == KindRing ? "rings" : "cones",
                AngleName(r.angle).c_str(), r.includeNew ? "yes" : "no", r.innerRadius,
                r.outerRadius, m.finished ? "" : "> ", m.ms, static_cast<double>(m.peakKb) / 1024,
                m.longestGapMs, stop, static_cast<long long>(m.candidates), m.final, m.linesHash);
    std::fflush(stdout);
}

class Loader {
public:
    void Load(Catalogue catalogue) {
        if (!loaded_ || catalogue != current_) {
            LoadCatalogue(catalogue);
            current_ = catalogue;
            loaded_ = true;
        }
    }

private:
    bool loaded_ = false;
    Catalogue current_ = Catalogue::Default;
};

// All rows, or only the one numbered `only` (from 1).
void RunKnown(int only) {
    PrintHeader();
    Loader loader;
    int number = 0;
    for (const Hard& h : Known) {
        if (++number != only && only != 0) {
            continue;
        }
        loader.Load(h.catalogue);
        PrintRow(h, RunApart(h.request, KnownDeadlineMs));
    }
}

// Requests whose target is a chain's end moved a little: the inner radius
// is an entry's times a power of ten, the outer radius that times the ratios
// of a few random entries, then nudged.
class Climber {
public:
    explicit Climber(std::uint32_t seed) : random_(seed) {}

    Hard Start() {
        const Catalogue catalogues[] = {Catalogue::Multiples, Catalogue::Consecutive,
                                        Catalogue::ConsecutiveNegative, Catalogue::Shipped,
                                        Catalogue::Default};
        Hard h{catalogues[Between(0, 4)], {}};
        const bool built = h.catalogue != Catalogue::Shipped && h.catalogue != Catalogue::Default;
        h.request.kind = built || Between(0, 2) != 0 ? Ring : Cone;
        h.request.angle = built ? Full : static_cast<Int16>(Between(1, AngleCount));
        h.request.includeNew = Between(0, 1) == 1;
        h.request.maximum = 8;
        h.request.innerRadius = Between(1, 500) * std::pow(10.0, Between(-1, 12));
        h.request.outerRadius = h.request.innerRadius * std::pow(Real(1.05, 4), Between(1, 8));
        return h;
    }

    Hard Change(Hard h) {
        SearchRequest& r = h.request;
        switch (Between(0, 4)) {
        case 0: // a little off
            r.outerRadius *= 1 + Real(-1e-4, 1e-4);
            break;
        case 1: // further
            r.outerRadius *= Real(0.8, 1.25);
            break;
        case 2: // both larger or smaller
            r.innerRadius *= std::pow(10.0, Between(-2, 2));
            r.outerRadius = r.innerRadius * (h.request.outerRadius / h.request.innerRadius);
            break;
        case 3:
            r.includeNew = !r.includeNew;
            break;
        default: // a round outer radius
            r.outerRadius = std::round(r.outerRadius * 100) / 100;
            break;
        }
        if (!(r.outerRadius > r.innerRadius)) {
            r.outerRadius = r.innerRadius * 1.5;
        }
        return h;
    }

private:
    int Between(int low, int high) { return random_.Between(low, high); }
    double Real(double low, double high) { return random_.Real(low, high); }
    Random random_;
};

void Climb(std::uint32_t seed, int starts, int steps, int deadlineMs) {
    struct Seen {
        Hard hard;
        Measured measured;
    };
    std::vector<Seen> seen;
    Climber climber(seed);
    Loader loader;
    auto run = [&](const Hard& h) {
        loader.Load(h.catalogue);
        const Measured m = RunApart(h.request, deadlineMs);
        seen.push_back({h, m});
        return m.ms;
    };
    for (int s = 0; s < starts; ++s) {
        Hard best = climber.Start();
        double bestMs = run(best);
        for (int k = 0; k < steps; ++k) {
            const Hard next = climber.Change(best);
            const double ms = run(next);
            if (ms > bestMs) {
                best = next;
                bestMs = ms;
            }
        }
    }
    std::sort(seen.begin(), seen.end(),
              [](const Seen& a, const Seen& b) { return a.measured.ms > b.measured.ms; });
    std::printf("%zu requests, seed %u, deadline %d ms; the slowest ten:\n\n", seen.size(), seed,
                deadlineMs);
    PrintHeader();
    for (std::size_t i = 0; i < seen.size() && i < 10; ++i) {
        PrintRow(seen[i].hard, seen[i].measured);
    }
}

// The requests of rows as the other modes print them, so that the slowest
// of one build can be timed on another.
void Replay(const char* path, int deadlineMs) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        std::perror(path);
        std::exit(1);
    }
    PrintHeader();
    Loader loader;
    char line[512];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        char catalogue[64];
        char kind[16];
        char angle[16];
        char isNew[8];
        double inner = 0;
        double outer = 0;
        if (std::sscanf(line, "| %63s | %15s %15s | %7s | %lf | %lf |", catalogue, kind, angle,
                        isNew, &inner, &outer) != 6) {
            continue;
        }
        Hard h{Catalogue::Default, {inner, outer, std::strcmp(kind, "rings") == 0 ? Ring : Cone,
                                    Full, std::strcmp(isNew, "yes") == 0, 8}};
        bool known = false;
        for (int c = 0; c <= static_cast<int>(Catalogue::ConsecutiveNegative); ++c) {
            if (std::strcmp(CatalogueName(static_cast<Catalogue>(c)), catalogue) == 0) {
                h.catalogue = static_cast<Catalogue>(c);
                known = true;
            }
        }
        for (int a = 1; a <= AngleCount; ++a) {
            if (AngleName(a) == angle) {
                h.request.angle = static_cast<Int16>(a);
            }
        }
        if (known) {
            loader.Load(h.catalogue);
            PrintRow(h, RunApart(h.request, deadlineMs));
        }
    }
    std::fclose(file);
}

} // namespace
} // namespace halvorn::bench

int main(int argc, char** argv) {
    using namespace halvorn::bench;
    if (argc > 1 && std::strcmp(argv[1], "climb") == 0) {
        const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::atol(argv[2]) : 1);
        const int starts = argc > 3 ? std::atoi(argv[3]) : 12;
        const int steps = argc > 4 ? std::atoi(argv[4]) : 15;
        const int deadlineMs = argc > 5 ? std::atoi(argv[5]) : 2000;
        Climb(seed, starts, steps, deadlineMs);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "replay") == 0) {
        Replay(argv[2], argc > 3 ? std::atoi(argv[3]) : 10000);
        return 0;
    }
    RunKnown(argc > 1 ? std::atoi(argv[1]) : 0);
    return 0;
}
