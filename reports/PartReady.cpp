/*
 * Writes solutions as LDraw text that can go straight into a part. BodyOf is the shared path: it
 * checks the solution number, gets the chain from ReadPartChain, and joins a lead, comment lines,
 * primitive lines and, on request, edge lines. PartReadySolution and PartFile differ only in that
 * lead. A problem travels up in LDrawCode in place of text, and LDrawCodeReport stops at the first
 * one.
 */
#include "reports/PartReady.h"

#include "core/Numbers.h"
#include "core/SolutionTable.h"
#include "reports/LDrawEdges.h"
#include "reports/LDrawFacing.h"
#include "reports/PartChain.h"
#include "reports/PartNumbers.h"
#include "reports/ShapeColumns.h"

#include <algorithm>
#include <vector>

namespace halvorn {
namespace {

// LDraw's colour 24 follows the edge colour that belongs to the part's own colour, so edge lines
// do not take chain.colour.
constexpr std::string_view EdgeColour = "24";

// The closing blank line lets the body follow directly. INVERTNEXT lines in the body count on the
// CCW certification given here.
constexpr std::string_view PartHeader = "0 <Part description>\r\n"
                                        "0 Name: <file name>.dat\r\n"
                                        "0 Author: <Real Name> [<LDraw user name>]\r\n"
                                        "0 !LDRAW_ORG Unofficial_Part\r\n"
                                        "0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt\r\n"
                                        "\r\n"
                                        "0 BFC CERTIFY CCW\r\n"
                                        "\r\n";

std::string Comment(std::string_view text) {
    return "0 // " + std::string(text) + std::string(LineEnd);
}

std::string TypeOneLine(std::string_view colour, const std::array<std::string, 3>& position,
                        const Matrix& matrix, int decimals, std::string_view file) {
    std::string text = "1 " + std::string(colour);
    for (const std::string& coordinate : position) {
        text += ' ' + coordinate;
    }
    for (const double entry : matrix) {
        text += ' ' + DecimalText(entry, decimals);
    }
    return text + ' ' + std::string(file) + std::string(LineEnd);
}

std::string DescriptionLines(const PartChain& chain) {
    std::string text;
    std::vector<std::string> newFiles;
    for (const PartPrimitive& p : chain.primitives) {
        const int d = chain.decimals;
        text += Comment(p.file + " scale " + DecimalText(p.scale, d) + " (" +
                        DecimalText(p.scale * p.inner, d) + " - " +
                        DecimalText(p.scale * p.outer, d) + ")");
        // A chain may use one new file several times; the list names it once, in order of first
        // use.
        if (p.isNew && std::ranges::find(newFiles, p.file) == newFiles.end()) {
            newFiles.push_back(p.file);
        }
    }
    if (!newFiles.empty()) {
        std::string names;
        for (const std::string& file : newFiles) {
            names += (names.empty() ? "" : ", ") + file;
        }
        text += Comment("New primitives, not in the library: " + names);
    }
    for (const PartPrimitive& p : chain.primitives) {
        // An exact scale of 1/3 is written as 0.333 with 3 decimals, which puts a rim of radius 3
        // at 0.999 instead of 1.
        if (NeedsMoreDecimals(p.exactScale, chain.decimals)) {
            text += Comment("Scale " + NumberText(p.exactScale) + " of " + p.file +
                            " needs more than " + std::to_string(chain.decimals) +
                            " decimals: written as " + DecimalText(p.scale, chain.decimals) +
                            ", so its rims move");
        }
    }
    return text;
}

std::string PrimitiveLines(const PartChain& chain, const LDrawParameters& parameters) {
    std::string text;
    for (const PartPrimitive& p : chain.primitives) {
        const Matrix matrix = chain.LineMatrix(p);
        // INVERTNEXT acts on the one line after it, so it must stand directly before its type-1
        // line, and the test needs the same matrix that line writes.
        if (NeedsInvertNext(matrix, p.cone, parameters)) {
            text += "0 BFC INVERTNEXT" + std::string(LineEnd);
        }
        // A ring is placed at offset 0; a cone carries its own offset along the axis.
        text += TypeOneLine(chain.colour, chain.PositionTexts(p.cone ? p.along : 0), matrix,
                            chain.decimals, p.file);
    }
    return text;
}

std::vector<ConeStep> Steps(const PartChain& chain) {
    std::vector<ConeStep> steps;
    for (const PartPrimitive& p : chain.primitives) {
        // A ring gets stretch 0, a flat step between its two scaled radii.
        steps.push_back({p.scale * p.inner, p.scale * p.outer, p.cone ? p.stretch : 0});
    }
    return steps;
}

std::string EdgeLines(const PartChain& chain) {
    // front() needs a chain with at least one primitive; SolutionBody checks that before the call.
    // The first primitive's file picks the edge file for every rim.
    const std::string& first = chain.primitives.front().file;
    const std::optional<std::string> edge = EdgeFile(first);
    if (!edge) {
        const std::string family = FamilyOfFile(first);
        return Comment("No edge lines: the library has no edge primitive " +
                       (family.empty() ? "for " + first : family + "edge.dat"));
    }
    std::string text;
    for (const Rim& rim : EdgeRims(Steps(chain))) {
        text += TypeOneLine(EdgeColour, chain.PositionTexts(rim.along),
                            chain.EdgeMatrix(rim.radius), chain.decimals, *edge);
    }
    return text;
}

std::string SolutionBody(const PartChain& chain, const LDrawParameters& parameters) {
    std::string text = DescriptionLines(chain) + PrimitiveLines(chain, parameters);
    if (parameters.Edges && !chain.primitives.empty()) {
        text += EdgeLines(chain);
    }
    return text;
}

LDrawCode BodyOf(Int16 solution, const LDrawParameters& parameters, std::string lead) {
    // Both ends are tested before the chain is read; the empty result carries neither text nor
    // problem, so a caller that looks only at `problem` goes on.
    if (solution < 1 || solution > SolutionCount) {
        return {};
    }
    PartChainResult read = ReadPartChain(solution, parameters);
    if (read.problem) {
        return {{}, read.problem};
    }
    return {lead + SolutionBody(read.chain, parameters), {}};
}

} // namespace

LDrawCode PartReadySolution(Int16 solution, const LDrawParameters& parameters) {
    return BodyOf(solution, parameters, Comment("Solution " + std::to_string(solution)));
}

LDrawCode PartFile(Int16 solution, const LDrawParameters& parameters) {
    return BodyOf(solution, parameters, std::string(PartHeader));
}

LDrawCode LDrawCodeReport(Int16 listCount, const SelectedFn& selected,
                          const LDrawParameters& parameters) {
    if (LDrawProblem problem = CheckParameters(parameters)) {
        return {{}, problem};
    }
    if (!parameters.PartReady) {
        return {LDrawReport(listCount, selected, parameters), {}};
    }
    std::string report;
    // The counter is an int because an Int16 could not step past a listCount of 32767 to end the
    // loop.
    for (int i = 1; i <= listCount; ++i) {
        const auto index = static_cast<Int16>(i);
        if (!selected(index)) {
            continue;
        }
        LDrawCode code = PartReadySolution(index, parameters);
        // One failing solution discards the text gathered so far, so the caller gets a whole
        // report or none.
        if (code.problem) {
            return {{}, code.problem};
        }
        report += code.text + std::string(LineEnd);
    }
    return {report, {}};
}

} // namespace halvorn
