/*
 * Turns the argument words into a Request in two passes: CollectOptions sorts them into flags and
 * option texts without judging the values, then ReadRequest runs one reader after another to check
 * and convert them. Each reader returns an empty string on success or the message to show, and the
 * first message stops the rest. ReadPartChoices has to follow ReadParameters, because it ends by
 * checking the whole parameter row that both fill. FamilyChoices and CentrePieceRefusal work on
 * the catalogue's global tables instead, so their answers depend on what is loaded when they are
 * called.
 */
#include "cli/Request.h"

#include "core/AsciiCase.h"
#include "core/Platform.h"
#include "reports/LDrawInput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace halvorn::cli {
namespace {

constexpr std::array<std::string_view, 4> Flags{"--cone", "--new", "--help", "--version"};
// An option in one of the value tables takes the word after it, while a flag stands alone. A new
// option has to be entered in one of these tables, or CollectOptions reports it as unknown.
constexpr std::array<std::string_view, 14> ValueOptions{
    "--inner", "--outer",  "--angle",  "--max",  "--catalogue", "--library",  "--text",
    "--ldraw", "--origin", "--height", "--axis", "--picture",   "--decimals", "--limit"};
// Options that name a folder to write into.
constexpr std::array<std::string_view, 1> FolderOptions{"--make-new"};
// ReadSearch converts the chosen text by its first character, so these entries must stay single
// digits.
constexpr std::array<std::string_view, 8> MaximumItems{"1", "2", "3", "4", "5", "6", "7", "8"};
// The order must match the values of Axis, because ReadParameters casts the position found here to
// that type.
constexpr std::array<std::string_view, 3> AxisNames{"X", "Y", "Z"};

// ---------------------------------------------------------------- placement and part-ready code
constexpr std::array<std::string_view, 2> PartFlags{"--part", "--edges"};
constexpr std::array<std::string_view, 6> PartValueOptions{
    "--rotate", "--colour", "--part-decimals", "--ring-face", "--cone-face", "--part-file"};

// FamilyChoices appends further names to this text, so it has to end with the list and without a
// full stop.
constexpr std::string_view AngleChoices = "--angle must be one of 1-8, 1-4, 3-8, 2-4, 3-4, 4-4";

// The comparison is exact and minds upper and lower case, so "--Cone" does not match "--cone".
bool IsOneOf(std::string_view text, std::span<const std::string_view> choices) {
    return std::ranges::find(choices, text) != choices.end();
}

bool IsFlag(std::string_view argument) {
    return IsOneOf(argument, Flags) || IsOneOf(argument, PartFlags);
}

bool IsValueOption(std::string_view argument) {
    return IsOneOf(argument, ValueOptions) || IsOneOf(argument, PartValueOptions) ||
           IsOneOf(argument, FolderOptions);
}

// Every option as given, the last occurrence winning.
struct OptionTexts {
    // Keys and values are views of the argument words, not copies, so those words must outlive
    // this object.
    std::map<std::string_view, std::string_view> values;
    std::set<std::string_view> flags;

    // The fallback stands in for an option that was left out, not for one given an empty value:
    // --max "" yields the empty text, which ReadSearch then refuses.
    std::string_view Value(std::string_view option, std::string_view fallback = {}) const {
        const auto found = values.find(option);
        return found == values.end() ? fallback : found->second;
    }
    bool Has(std::string_view option) const { return values.contains(option); }
};

// An option word after a value option means its value was left out, rather
// than an option being taken as the value.
bool IsMissingValue(std::span<const std::string_view> arguments, std::size_t next) {
    // Two dashes are tested rather than one so that negative numbers pass: "--height -5" is read
    // as a value. A value that itself begins with two dashes cannot be given.
    return next >= arguments.size() || arguments[next].starts_with("--");
}

// An empty argument would read as "unknown option " and nothing after it.
std::string EmptyArgument(std::size_t index) {
    // The index counts from 0 and the message from 1, so an empty first word is called argument 1.
    return "argument " + std::to_string(index + 1) + " is empty where an option belongs";
}

// Stops at the first word that does not fit. An empty word is an error just where an option is
// expected; after a value option it is stored, and the reader of that option decides whether it
// will do.
std::string CollectOptions(std::span<const std::string_view> arguments, OptionTexts& texts) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (IsFlag(argument)) {
            texts.flags.insert(argument);
        } else if (argument.empty()) {
            return EmptyArgument(i);
        } else if (!IsValueOption(argument)) {
            return "unknown option " + std::string(argument);
        } else if (IsMissingValue(arguments, i + 1)) {
            return "missing value for " + std::string(argument);
        } else {
            // The increment steps over the value so that the loop does not take it for an option.
            // Assigning overwrites an earlier value: "--max 2 --max 5" leaves 5.
            texts.values[argument] = arguments[++i];
        }
    }
    return {};
}

// Empty parts are kept so that callers can refuse them: "1,,3" gives "1", "" and "3", and an empty
// text gives one empty part.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the length becomes npos - start, which is at least what remains,
        // so substr takes the rest of the text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// Signs, blanks and the empty text fail. Callers rely on this before std::from_chars, which would
// accept a minus sign and stop quietly at the first character that is not a digit.
bool IsDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, IsAsciiDigit);
}

// A number too large for an int is beyond any list and is simply left out.
bool ReadCheckedLines(std::string_view text, CheckedLines& lines) {
    if (text == "all") {
        lines.all = true;
        return true;
    }
    // A stray comma or "all" among numbers is refused, as in "3,,5" or "all,2". Repeated numbers
    // collapse in the set. When this returns false, `lines` may already hold the numbers before
    // the bad part.
    for (const std::string_view part : SplitAtCommas(text)) {
        if (!IsDigits(part)) {
            return false;
        }
        int number = 0;
        if (std::from_chars(part.data(), part.data() + part.size(), number).ec == std::errc()) {
            lines.numbers.insert(number);
        }
    }
    return true;
}

// An option left out leaves the target without a value, which differs from a selection that holds
// no numbers, as "--text 99999999999" gives. The target is assigned after the whole list has been
// read, so a bad list leaves it untouched.
std::string ReadList(const OptionTexts& texts, std::string_view option,
                     std::optional<CheckedLines>& target) {
    if (!texts.Has(option)) {
        return {};
    }
    CheckedLines lines;
    if (!ReadCheckedLines(texts.Value(option), lines)) {
        return std::string(option) + " needs solution numbers separated by commas, or all";
    }
    target = std::move(lines);
    return {};
}

std::string ReadSearch(const OptionTexts& texts, Request& request) {
    SearchRequest& search = request.search;
    // A radius option that was left out arrives here as empty text and goes through the same check
    // as one that was typed.
    if (!RadiusTextsAllowSearch(texts.Value("--inner"), texts.Value("--outer"))) {
        return "--inner must read as a number of 0 or more, --outer as one greater than 0";
    }
    search.innerRadius = LeadingNumber(texts.Value("--inner"));
    search.outerRadius = LeadingNumber(texts.Value("--outer"));
    search = search.InnerToOuter();
    search.kind = texts.flags.contains("--cone") ? KindCone : KindRing;
    std::string angle(texts.Value("--angle", "4-4"));
    std::ranges::replace(angle, '/', '\\'); // "48/4-4" for shells that eat backslashes
    // The six fractions get their index at once: "3-8" gives 3. Another well-formed name, such as
    // "1-16", gives 0 and is kept in request.family, because whether the catalogue has it cannot
    // be told here. A text that is neither is refused.
    search.angle = AngleFromName(angle);
    if (search.angle == 0 && !IsFamilyName(angle)) {
        return std::string(AngleChoices);
    }
    if (search.angle == 0) {
        request.family = angle;
    }
    const std::string_view maximum = texts.Value("--max", "3");
    if (!IsOneOf(maximum, MaximumItems)) {
        return "--max must be 1 to 8";
    }
    // The check above leaves one digit from 1 to 8, so '5' - '0' gives 5.
    search.maximum = static_cast<Int16>(maximum.front() - '0');
    search.includeNew = texts.flags.contains("--new");
    if (texts.Has("--catalogue") && texts.Has("--library")) {
        return "--catalogue and --library cannot be used together";
    }
    if (texts.Has("--catalogue")) {
        request.catalogue = std::string(texts.Value("--catalogue"));
    }
    if (texts.Has("--library")) {
        request.library = std::string(texts.Value("--library"));
    }
    return {};
}

// A whole number of digits alone in first..last, or nothing.
std::optional<int> WholeNumberIn(std::string_view text, int first, int last) {
    int value = 0;
    // The order of the tests matters: the digit test keeps signs from std::from_chars, and its
    // error must be seen before the range test, since an overflow leaves value at 0. Leading zeros
    // pass, so "007" reads as 7.
    if (!IsDigits(text) ||
        std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() ||
        value < first || value > last) {
        return std::nullopt;
    }
    return value;
}

// How clean a scale must be and how many solutions are kept.
std::string ReadBudget(const OptionTexts& texts, SearchRequest& search) {
    if (texts.Has("--decimals")) {
        const auto decimals = WholeNumberIn(texts.Value("--decimals"), 0, MaxScaleDecimals);
        if (!decimals) {
            return "--decimals must be 0 to " + std::to_string(MaxScaleDecimals);
        }
        search.decimals = static_cast<Int16>(*decimals);
    }
    if (texts.Has("--limit")) {
        // The range starts at MaxSolutions, so a smaller limit is refused. The cast to Int16 below
        // relies on SolutionCapacity fitting that type.
        const auto limit = WholeNumberIn(texts.Value("--limit"), MaxSolutions, SolutionCapacity);
        if (!limit) {
            return "--limit must be " + std::to_string(MaxSolutions) + " to " +
                   std::to_string(SolutionCapacity);
        }
        search.limit = static_cast<Int16>(*limit);
    }
    return {};
}

// TextOrigin holds X, Y and Z in elements 0 to 2 and the height in element 3. The texts are stored
// as typed and judged later by CheckParameters, so "--origin 1,,3" passes the count here with an
// empty Y.
std::string ReadParameters(const OptionTexts& texts, LDrawParameters& parameters) {
    if (texts.Has("--origin")) {
        const std::vector<std::string_view> origin = SplitAtCommas(texts.Value("--origin"));
        if (origin.size() != 3) {
            return "--origin needs three values X,Y,Z";
        }
        // The count check above matters for this copy: a fourth value would land in the height's
        // element.
        std::ranges::copy(origin, parameters.TextOrigin.begin());
    }
    if (texts.Has("--height")) {
        parameters.TextOrigin[3] = texts.Value("--height");
    }
    const std::string_view axis = texts.Value("--axis", "Y");
    const auto found = std::ranges::find(AxisNames, axis);
    if (found == AxisNames.end()) {
        return "--axis must be X, Y or Z";
    }
    parameters.Orientation = static_cast<Axis>(found - AxisNames.begin());
    return {};
}

// A choice that only part-ready code follows, given without --part or
// --part-file; empty when there is none.
std::string_view PartOnlyChoiceWithoutPart(const OptionTexts& texts,
                                           const LDrawParameters& parameters) {
    // PartReady and Edges must be set before this is called. The remaining options count by being
    // present, whatever their value: "--part-decimals 3" without --part is reported although 3 is
    // the default. --rotate and --colour are not tested, so they may be given without --part.
    if (parameters.PartReady) {
        return {};
    }
    if (parameters.Edges) {
        return "--edges";
    }
    for (const std::string_view option : {"--part-decimals", "--ring-face", "--cone-face"}) {
        if (texts.Has(option)) {
            return option;
        }
    }
    return {};
}

// The part-ready choices; the turn and colour are checked with the rest of
// the parameter row, once the row is complete.
std::string ReadPartChoices(const OptionTexts& texts, Request& request) {
    LDrawParameters& parameters = request.parameters;
    parameters.TextRotation = texts.Value("--rotate", "0");
    parameters.TextColour = texts.Value("--colour", "16");
    // --part-file implies part-ready code, so --part need not be given with it.
    parameters.PartReady = texts.flags.contains("--part") || texts.Has("--part-file");
    parameters.Edges = texts.flags.contains("--edges");
    const std::string_view decimals = texts.Value("--part-decimals", "3");
    if (decimals != "3" && decimals != "4") {
        return "--part-decimals must be 3 or 4";
    }
    parameters.Decimals = decimals.front() - '0';
    const std::string_view ring = texts.Value("--ring-face", "up");
    const std::string_view cone = texts.Value("--cone-face", "outside");
    if (ring != "up" && ring != "down") {
        return "--ring-face must be up or down";
    }
    if (cone != "outside" && cone != "inside") {
        return "--cone-face must be outside or inside";
    }
    parameters.RingFace = ring == "up" ? RingSide::Up : RingSide::Down;
    parameters.ConeFace = cone == "outside" ? ConeSide::Outside : ConeSide::Inside;
    if (const std::string_view alone = PartOnlyChoiceWithoutPart(texts, parameters);
        !alone.empty()) {
        return std::string(alone) + " changes part-ready code only: add --part";
    }
    if (texts.Has("--part-file")) {
        // The upper bound is merely what an int can hold, because the number of solutions is not
        // known before the search has run.
        const auto solution =
            WholeNumberIn(texts.Value("--part-file"), 1, std::numeric_limits<int>::max());
        if (!solution) {
            return "--part-file needs one solution number";
        }
        if (texts.Has("--text") || texts.Has("--ldraw") || texts.Has("--picture")) {
            return "--part-file prints the part file alone: leave out --text, --ldraw and "
                   "--picture";
        }
        request.partFile = *solution;
    }
    // Comes last because it judges the complete row, including the origin and height that
    // ReadParameters stored. The problem converts to true when there is one.
    if (const LDrawProblem problem = CheckParameters(parameters)) {
        return OptionProblem(problem);
    }
    return {};
}

std::string ReadPicture(const OptionTexts& texts, Request& request) {
    if (!texts.Has("--picture")) {
        return {};
    }
    if (!PictureSupported) {
        return "--picture is not available: this build has no picture support";
    }
    const std::filesystem::path file = platform::PathFromUtf8(texts.Value("--picture"));
    // The ending is compared in lower case, so "A.PNG" is accepted, while the file name itself
    // keeps its spelling.
    const std::string extension = AsciiLowerCase(platform::Utf8FromPath(file.extension()));
    if (extension != ".png" && extension != ".svg") {
        return "--picture needs a file name ending in .png or .svg";
    }
    // A bare name such as "a.png" has no parent path, so the current folder is tested instead.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // Whether the file itself can be written shows only when it is written.
    if (!platform::FolderTakesNewFiles(folder)) {
        return "--picture needs a folder that can be written: " + platform::Utf8FromPath(folder);
    }
    request.picture = platform::Utf8FromPath(file);
    return {};
}

std::string ReadMakeNew(const OptionTexts& texts, Request& request) {
    if (!texts.Has("--make-new")) {
        return {};
    }
    const std::string_view folder = texts.Value("--make-new");
    // Refused separately because the message below would end at its colon with no folder after it.
    if (folder.empty()) {
        return "--make-new needs the name of a folder, and its argument is empty";
    }
    // Whether each file can be written shows only when it is written.
    if (!platform::FolderTakesNewFiles(platform::PathFromUtf8(folder))) {
        return "--make-new needs a folder that can be written: " + std::string(folder);
    }
    request.makeNew = std::string(folder);
    return {};
}

// The order decides which of several mistakes is reported: a bad --max hides a bad --axis. The
// readers fill the request as they go, so after an error it is only partly set and must not be
// used.
std::string ReadRequest(const OptionTexts& texts, Request& request) {
    std::string error = ReadSearch(texts, request);
    if (error.empty()) {
        error = ReadBudget(texts, request.search);
    }
    if (error.empty()) {
        error = ReadList(texts, "--text", request.text);
    }
    if (error.empty()) {
        error = ReadList(texts, "--ldraw", request.ldraw);
    }
    if (error.empty()) {
        error = ReadParameters(texts, request.parameters);
    }
    if (error.empty()) {
        error = ReadPartChoices(texts, request);
    }
    if (error.empty()) {
        error = ReadPicture(texts, request);
    }
    if (error.empty()) {
        error = ReadMakeNew(texts, request);
    }
    return error;
}

} // namespace

std::string OptionProblem(const LDrawProblem& problem) {
    // --origin is the last resort of this chain, so a new LDrawField needs its own case here or
    // its problems are blamed on --origin.
    const std::string_view option = problem.field == LDrawField::Height     ? "--height: "
                                    : problem.field == LDrawField::Rotation ? "--rotate: "
                                    : problem.field == LDrawField::Colour   ? "--colour: "
                                    : problem.field == LDrawField::None     ? ""
                                                                            : "--origin: ";
    return std::string(option) + problem.message;
}

std::string FamilyChoices() {
    std::string choices(AngleChoices);
    // Starts after the six fractions, which the text already names; with no further families in
    // use the loop does not run.
    for (int family = AngleCount + 1; family <= FamilyCount; ++family) {
        if (FamilyHoldsEntries(family)) {
            choices += ", " + FamilyName(family);
        }
    }
    return choices;
}

std::string CentrePieceRefusal(const SearchRequest& search) {
    // The tables count from 1, so for radius 0 the family must already be resolved: search.angle
    // may not still be 0 here.
    if (search.innerRadius != 0 || CentreCounts[search.kind][search.angle] > 0) {
        return {};
    }
    return "--inner 0 needs a centre piece, and " + FamilyName(search.angle) + " has no " +
           (search.kind == KindRing ? "ring" : "cone") + " centre piece in the catalogue";
}

SelectedFn CheckedLines::For(Int16 listCount) const {
    return [lines = *this, listCount](Int16 index) {
        return index >= 1 && index <= listCount && (lines.all || lines.numbers.contains(index));
    };
}

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
    ParsedArguments parsed;
    OptionTexts texts;
    parsed.error = CollectOptions(arguments, texts);
    // A word that CollectOptions refuses outranks --help, so "--help --bogus" reports the unknown
    // option. Values are not yet judged, so "--max 99 --help" still shows the help. With both
    // --help and --version, help wins.
    if (!parsed.error.empty() || texts.flags.contains("--help")) {
        parsed.help = parsed.error.empty();
        return parsed;
    }
    if (texts.flags.contains("--version")) {
        parsed.version = true;
        return parsed;
    }
    parsed.error = ReadRequest(texts, parsed.request);
    return parsed;
}

} // namespace halvorn::cli
