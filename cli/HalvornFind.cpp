// halvorn-find: the window's search and reports driven by arguments and
// written to standard output, for scripts and for checking results without a
// display. It reads no more than the window does: the catalogue file and the
// request itself.
#include "builder/LibraryScan.h"
#include "cli/ListHost.h"
#include "cli/NewPrimitives.h"
#include "cli/Request.h"
#include "core/BuildInfo.h"
#include "core/CatalogueLocation.h"
#ifdef HALVORN_WITH_PICTURE
#include "cli/PictureOutput.h"
#endif
#include "core/ModuleRings.h"
#include "core/Platform.h"
#include "core/PrunedSearch.h"
#include "core/SolutionTable.h"
#include "reports/LDrawReport.h"
#include "reports/PartReady.h"
#include "reports/TextReport.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using halvorn::cli::ListHost;
using halvorn::cli::Request;

constexpr int SearchRan = 0;
constexpr int WriteFailed = 1;
constexpr int BadArguments = 2;
constexpr int PictureFailed = 3;

constexpr std::string_view Synopsis =
    "halvorn-find --inner R --outer R [--cone] [--angle F] [--max N] [--new] "
    "[--decimals D] [--limit N] "
    "[--catalogue FILE | --library DIR] [--text LIST] [--ldraw LIST] [--origin X,Y,Z] [--height H] "
    "[--axis X|Y|Z] [--picture FILE] [--make-new DIR]";

constexpr std::string_view HelpDetails =
    "Lists every chain of scaled LDraw rings (cones with --cone) from the inner to the outer\n"
    "radius as the window lists them, numbered, then the final status line.\n"
    "  R, X, Y, Z, H   read as the window reads its boxes (the number a text begins with);\n"
    "                  the radii are swapped when the inner one is the larger; an inner\n"
    "                  radius of 0 asks for chains from the centre, closed by the\n"
    "                  family's centre piece (a disc, a con0)\n"
    "  --angle F       1-8, 1-4, 3-8, 2-4, 3-4 or 4-4 (default 4-4), or another family of\n"
    "                  the catalogue as its section names it: 1-16, 48\\4-4 (or 48/4-4)\n"
    "  --max N         1 to 8 primitives per chain (default 3)\n"
    "  --new           include new (non-official) primitives\n"
    "  --decimals D    at most D decimals in every scale, 0 to 6 (default 6)\n"
    "  --limit N       keep up to N solutions, 100 to 10000 (default 100)\n"
    "  --catalogue     default: Halvorn.txt beside the program, else the installed one in\n"
    "                  ../share/halvorn from the program's folder; its messages go to stderr\n"
    "  --library DIR   build the catalogue from the LDraw library DIR instead (its p/,\n"
    "                  p/48/ and p/8/, as halvorn-catalogue does)\n"
    "  --text LIST     then the text report of the solutions in LIST (1,3,... or all)\n"
    "  --ldraw LIST    then their LDraw code (defaults: origin 0,0,0, height 1, axis Y)\n"
    "                  cones share the height in proportion to their scales, and\n"
    "                  scales whose sum passes the largest double are summed at a\n"
    "                  sixteenth so that the shares stay in proportion; a number past\n"
    "                  the largest double is written as the largest\n"
    "  --picture FILE  also draw the solutions of --ldraw (else --text, else all) into\n"
    "                  FILE, a .png or .svg picture\n"
    "  --make-new DIR  also write the files of the new primitives that the listed\n"
    "                  solutions use into the folder DIR, as halvorn-catalogue --make\n"
    "                  writes them; a file that exists is left as it is; what was\n"
    "                  written and what was left go to stderr\n"
    "  --version       print the version and nothing else\n"
    "LDraw code (--ldraw) and part files, options that may be added to the above:\n"
    "  [--rotate DEG] [--colour N] [--part [--part-decimals 3|4] [--ring-face up|down]\n"
    "  [--cone-face outside|inside] [--edges]] [--part-file N]\n"
    "  --rotate DEG    turn the chain about the axis by DEG degrees (-360 to 360, default 0):\n"
    "                  counterclockwise seen from the positive end of the axis looking back\n"
    "                  at the origin (right-hand rule): about Y, +X turns towards -Z, which\n"
    "                  is clockwise seen from above (-Y is up); about X, +Y towards +Z;\n"
    "                  about Z, +X towards +Y; multiples of 90 are exact\n"
    "  --colour N      LDraw colour code 0 to 511 or direct colour 0x2RRGGBB (default 16)\n"
    "  --part          part-ready code: 0 // comments, plain file names, Height as a decimal\n"
    "                  number (not 0), numbers with at most 3 decimals, 0 BFC INVERTNEXT\n"
    "                  where the chosen side needs it\n"
    "  --part-decimals 4  4 decimals instead of 3 in the code (the library's rule for\n"
    "                  primitives)\n"
    "  --ring-face S   up (towards -axis, LDraw's up for Y; default) or down: the side of\n"
    "                  the rings that shows\n"
    "  --cone-face S   outside (default) or inside: the side of the cones that shows\n"
    "  --edges         edge circles (colour 24) at the inner and outer rim and at creases\n"
    "  --part-file N   print solution N alone as a whole unofficial part file (header\n"
    "                  with placeholders, then its part-ready code); implies --part\n"
    "  --part-decimals, --ring-face, --cone-face and --edges need --part or --part-file.\n"
    "  What the search must run for to show (a Height too small for the cones found, an\n"
    "  --part-file past the list) also exits with 2 and nothing on stdout.\n"
    "Exit status:\n"
    "  0  the search ran, or --help or --version printed; also when the catalogue\n"
    "     could not be read, after its message on stderr: the search then runs over\n"
    "     what was read before the failure and the generated defaults\n"
    "  1  the results could not be written to stdout, or with --make-new the file\n"
    "     of a primitive could not be written (its reason goes to stderr)\n"
    "  2  a bad argument: the reason and the usage line go to stderr, nothing to\n"
    "     stdout, and no search runs (only an --angle that names no family of the\n"
    "     catalogue, or an --inner 0 in a family without centre pieces, needs it\n"
    "     read first)\n"
    "  3  the results went to stdout but the picture could not be written: the\n"
    "     reason goes to stderr and a file of that name is left as it was\n"
    "  4  with --make-new, a file of a new primitive was in DIR already and was\n"
    "     left as it is (the others were written)\n";

std::string CataloguePath(const Request& request, const char* firstArgument) {
    if (request.catalogue) {
        return *request.catalogue;
    }
    namespace platform = halvorn::platform;
    const std::filesystem::path folder =
        platform::PathFromUtf8(platform::ProgramFolder(firstArgument));
    return platform::Utf8FromPath(halvorn::CataloguePathFor(folder));
}

// The catalogue from the library folder when one is given, else from the
// catalogue file; a library that cannot be scanned leaves the defaults, as a
// missing file does.
void LoadCatalogue(const Request& request, const char* firstArgument, ListHost& host) {
    if (!request.library) {
        halvorn::LoadShapes(CataloguePath(request, firstArgument), host);
        return;
    }
    const halvorn::builder::LibraryScan scan =
        halvorn::builder::ScanLibrary(halvorn::platform::PathFromUtf8(*request.library));
    for (const std::string& message : scan.messages) {
        host.ShowMessage(message, "Library");
    }
    halvorn::LoadShapesFromText(scan.scanned ? halvorn::builder::CatalogueText(scan.families) : "",
                                host);
}

// The only call of the search: the pruned one, which shows exactly what the
// exhaustive one shows.
std::string RunSearch(const Request& request, ListHost& host) {
    return halvorn::FindShapesPruned(request.search, host);
}

// What goes to stdout, or the reason why nothing does.
struct Results {
    std::string text;
    std::string problem;
};

Results PartFileText(const Request& request, const ListHost& host) {
    if (*request.partFile > host.ListCount()) {
        const std::string asked = "--part-file " + std::to_string(*request.partFile);
        const std::string count = std::to_string(host.ListCount());
        if (host.ListCount() < request.search.limit) {
            return {{}, asked + ": the search found " + count + " solutions"};
        }
        // The list was cut off: the solution asked for may lie past the limit.
        return {
            {},
            asked + ": the search kept " + count + " solutions, its limit" +
                (request.search.limit < halvorn::SolutionCapacity
                     ? " (--limit keeps up to " + std::to_string(halvorn::SolutionCapacity) + ")"
                     : std::string())};
    }
    const halvorn::LDrawCode code =
        halvorn::PartFile(static_cast<halvorn::Int16>(*request.partFile), request.parameters);
    return {code.text, code.problem ? halvorn::cli::OptionProblem(code.problem) : std::string()};
}

// The list as the list pane shows it after the search, the status line, then
// the reports exactly as their panes would hold them; or the part file alone.
Results ResultsText(const Request& request, const ListHost& host, std::string_view status) {
    if (request.partFile) {
        return PartFileText(request, host);
    }
    std::string text;
    for (const std::string& line : host.Lines()) {
        text += line + '\n';
    }
    text += std::string(status) + '\n';
    const halvorn::Int16 count = host.ListCount();
    if (request.text) {
        text += halvorn::TextReport(count, request.text->For(count));
    }
    if (request.ldraw) {
        const halvorn::LDrawCode code =
            halvorn::LDrawCodeReport(count, request.ldraw->For(count), request.parameters);
        if (code.problem) {
            return {{}, halvorn::cli::OptionProblem(code.problem)};
        }
        text += code.text;
    }
    return {text, {}};
}

int Finish(std::string_view text) {
    if (halvorn::platform::WriteStandardOutput(text)) {
        return SearchRan;
    }
    std::cerr << "halvorn-find: cannot write to standard output: " << std::strerror(errno) << '\n';
    return WriteFailed;
}

// The picture comes after the text, which it leaves as it is; a failure to
// write the text is the one reported by the status.
int FinishPicture([[maybe_unused]] const Request& request, [[maybe_unused]] const ListHost& host,
                  [[maybe_unused]] const char* firstArgument, int finished) {
#ifdef HALVORN_WITH_PICTURE
    const std::string error = halvorn::cli::WritePictureFile(
        request, host, halvorn::platform::ProgramFolder(firstArgument));
    if (!error.empty()) {
        std::cerr << "halvorn-find: " << error << '\n';
        return finished == SearchRan ? PictureFailed : finished;
    }
#endif
    return finished;
}

// The new primitives come last; a failure to write the results outweighs
// files that were left as they are.
int FinishNewPrimitives(const Request& request, const ListHost& host, int finished) {
    const int written = halvorn::cli::WriteNewPrimitives(
        *request.makeNew, halvorn::cli::NewPrimitiveNames(host.ListCount()));
    return finished != SearchRan ? finished : written;
}

} // namespace

int main(int argc, char* argv[]) {
    halvorn::platform::UseBinaryStandardStreams();
#ifdef SIGXFSZ
    // A file size limit then fails the write with its reason, as a full disk
    // does, instead of ending the program with an unfinished picture beside
    // the old one.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> texts = halvorn::platform::Arguments(argc, argv);
    const std::vector<std::string_view> arguments(texts.begin(), texts.end());
    const halvorn::cli::ParsedArguments parsed = halvorn::cli::ParseArguments(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "halvorn-find: " << parsed.error << "; usage: " << Synopsis << '\n';
        return BadArguments;
    }
    if (parsed.help) {
        return Finish("usage: " + std::string(Synopsis) + '\n' + std::string(HelpDetails));
    }
    if (parsed.version) {
        return Finish("halvorn-find " + std::string(halvorn::Version) + '\n');
    }
    // The loader's messages wait until --angle is known to name a family, so
    // that a bad argument is the only thing reported (with a library, what
    // went wrong in it as well).
    std::ostringstream loading;
    ListHost loader(loading);
    LoadCatalogue(parsed.request, argv[0], loader);
    halvorn::cli::Request request = parsed.request;
    if (!request.family.empty()) {
        request.search.angle = halvorn::FamilyFromName(request.family);
        if (request.search.angle == 0) {
            if (request.library) {
                std::cerr << loading.str(); // why the library held no such family
            }
            std::cerr << "halvorn-find: " << halvorn::cli::FamilyChoices()
                      << "; usage: " << Synopsis << '\n';
            return BadArguments;
        }
    }
    if (const std::string refusal = halvorn::cli::CentrePieceRefusal(request.search);
        !refusal.empty()) {
        std::cerr << loading.str() << "halvorn-find: " << refusal << "; usage: " << Synopsis
                  << '\n';
        return BadArguments;
    }
    std::cerr << loading.str() << std::flush;
    ListHost host(std::cerr);
    const std::string status = RunSearch(request, host);
    const Results results = ResultsText(request, host, status);
    if (!results.problem.empty()) {
        std::cerr << "halvorn-find: " << results.problem << '\n';
        return BadArguments;
    }
    int finished = Finish(results.text);
    finished = request.picture ? FinishPicture(request, host, argv[0], finished) : finished;
    return request.makeNew ? FinishNewPrimitives(request, host, finished) : finished;
}
