// Primitive files made from their names: read a list of names, then write
// the files to standard output or into a folder that does not hold them yet.
#pragma once

#include "builder/PrimitiveShape.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace halvorn::builder {

struct ShapeList {
    std::vector<PrimitiveShape> shapes; // in the order named, each once
    std::vector<std::string> problems;  // "NAME: why", one per bad name
};

ShapeList ReadShapeNames(std::span<const std::string> names);

enum class FileOutcome { Written, Exists, Failed };

struct FileResult {
    std::string path; // UTF-8, as messages name it
    FileOutcome outcome = FileOutcome::Failed;
    std::string reason; // for Failed: the system's words
};

// Writes each shape's file into `folder`, hi-res ones into its 48/ and
// lo-res ones into its 8/, as the library keeps them. An existing file is
// left as it is.
std::vector<FileResult> WritePrimitiveFiles(const std::filesystem::path& folder,
                                            std::span<const PrimitiveShape> shapes);

// "wrote DIR/4-4ring4.dat", "DIR/4-4ring5.dat exists: left as it is".
std::string FileResultText(const FileResult& result);

} // namespace halvorn::builder
