// halvorn-catalogue: writes the catalogue file of an LDraw library's ring and
// cone primitives to standard output, to be saved as Halvorn.txt.
#include "builder/LibraryScan.h"
#include "builder/MakeCommand.h"
#include "core/BuildInfo.h"
#include "core/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Scripts can tell the three outcomes apart by these values. The help text below spells them out,
// so the two must change together.
constexpr int Complete = 0;
constexpr int NothingWritten = 1;
constexpr int FilesLeftOut = 2;

constexpr std::string_view Help =
    "Usage: halvorn-catalogue [LDRAW_DIR]\n"
    "       halvorn-catalogue --make NAME...\n"
    "       halvorn-catalogue --version\n"
    "Writes the catalogue of the ring and cone primitives in p/, p/48/ and p/8/ of the\n"
    "LDraw library LDRAW_DIR (default: the LDRAWDIR environment variable) to standard\n"
    "output, CR LF line ends, ready to be saved as Halvorn.txt.\n"
    "Each family's centre pieces, its disc (4-4disc.dat) and its con0 (4-4con0.dat),\n"
    "follow in sections of their own ([centre-ring4-4], [centre-cone48\\4-4]), which a\n"
    "reader that knows no centre pieces passes over.\n"
    "Obsolete and moved primitives (title starting with \"~\") and the centre pieces of\n"
    "a fraction without rings or cones are left out without a message; a file whose\n"
    "geometry disagrees with its name, or that cannot be read as an LDraw file, is left\n"
    "out with a message on standard error.\n"
    "References are followed only into p/, p/48/, p/8/, parts/ and parts/s/, names\n"
    "matched case-blind; each file is read once, and a library that would take far\n"
    "more time or memory than a real one has its files left out past the bound.\n"
    "Exit status: 0 when every primitive was catalogued, 2 when the catalogue was written\n"
    "but files were left out with a message, 1 when nothing was written (no p/, p/48/\n"
    "or p/8/ folder, or one that cannot be read, a write error, a bad argument).\n";

// Messages go to standard error because standard output carries the catalogue itself.
void Complain(const std::string& text) {
    std::fprintf(stderr, "halvorn-catalogue: %s\n", text.c_str());
}

} // namespace

int main(int argc, char* argv[]) {
    namespace platform = halvorn::platform;
    // Has to come before any output: the catalogue text already holds CR LF, and a stream in text
    // mode on Windows would turn that into CR CR LF.
    platform::UseBinaryStandardStreams();
    const std::vector<std::string> arguments = platform::Arguments(argc, argv);
    // Help and version count only as the sole argument; with a second word beside them they end in
    // the usage message below.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(Help.data(), stdout);
        std::fputs(halvorn::builder::MakeHelp.data(), stdout);
        // Output may still sit in the buffer after fputs, so a full disk can show only when it is
        // flushed.
        return std::fflush(stdout) == 0 ? Complete : NothingWritten;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        const std::string text = "halvorn-catalogue " + std::string(halvorn::Version) + '\n';
        return platform::WriteStandardOutput(text) ? Complete : NothingWritten;
    }
    // Handled before the check on the number of arguments, since any number of names may follow.
    // The exit status is then the one RunMake returns.
    if (!arguments.empty() && arguments[0] == "--make") {
        return halvorn::builder::RunMake(std::span(arguments).subspan(1));
    }
    const std::optional<std::string> fromEnvironment = platform::EnvironmentValue("LDRAWDIR");
    // A lone "-" passes as a folder name, but any other word with a leading dash is refused, so a
    // mistyped option is not scanned as a folder. A folder named -lib can be given as ./-lib.
    if (arguments.size() > 1 ||
        (arguments.size() == 1 && arguments[0].starts_with('-') && arguments[0] != "-")) {
        Complain("usage: halvorn-catalogue [LDRAW_DIR] (--help for more)");
        return NothingWritten;
    }
    // A variable that is set but empty counts as not set. Past this check, the environment value
    // can be read whenever there is no argument.
    if (arguments.empty() && (!fromEnvironment || fromEnvironment->empty())) {
        Complain("no library folder: give LDRAW_DIR or set LDRAWDIR");
        return NothingWritten;
    }
    const std::filesystem::path root =
        platform::PathFromUtf8(arguments.empty() ? *fromEnvironment : arguments[0]);
    const halvorn::builder::LibraryScan scan = halvorn::builder::ScanLibrary(root);
    // Printed before the result is tested, because a scan that stopped early gives its reason only
    // here.
    for (const std::string& message : scan.messages) {
        Complain(message);
    }
    if (!scan.scanned) {
        return NothingWritten;
    }
    if (!platform::WriteStandardOutput(halvorn::builder::CatalogueText(scan.families))) {
        Complain(std::string("cannot write the catalogue to standard output: ") +
                 std::strerror(errno));
        return NothingWritten;
    }
    // Obsolete primitives are skipped without being counted, so a library that holds them can
    // still end with status 0.
    return scan.leftOut > 0 ? FilesLeftOut : Complete;
}
