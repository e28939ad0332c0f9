/*
 * Reads primitive names into shapes and writes each shape's file into a folder laid out like the
 * library, leaving alone a file found there already. ReadShapeNames sorts names into shapes and
 * problems; WritePrimitiveFiles passes each shape to WriteOne, which picks the subfolder, looks
 * for an existing file and only then creates folders and calls WriteWhole. A failure is recorded
 * in that file's result and the remaining files are still tried.
 */
#include "builder/PrimitiveFiles.h"

#include "builder/PrimitiveFile.h"
#include "core/Platform.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace halvorn::builder {
namespace {

namespace fs = std::filesystem;

bool WriteWhole(const fs::path& file, const std::string& text, std::string& reason) {
    std::FILE* stream = platform::OpenFile(platform::Utf8FromPath(file), "wb");
    if (stream == nullptr) {
        reason = platform::FileErrorText();
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    const bool flushed = std::fflush(stream) == 0;
    // The reason is taken before fclose, which runs in either case to release the stream and could
    // replace the error. A failure of fclose itself counts too, since it can be the first to
    // report data that was not stored.
    if (!written || !flushed) {
        reason = platform::FileErrorText();
    }
    const bool closed = std::fclose(stream) == 0;
    if (written && flushed && !closed) {
        reason = platform::FileErrorText();
    }
    return written && flushed && closed;
}

FileResult WriteOne(const fs::path& folder, const PrimitiveShape& shape) {
    const fs::path subfolder = folder / platform::PathFromUtf8(FactsOf(shape.resolution).folder);
    const fs::path file = subfolder / platform::PathFromUtf8(shape.fileName);
    FileResult result{platform::Utf8FromPath(file), FileOutcome::Failed, {}};
    std::error_code error;
    // Looks at a link itself, not its target, so a dangling link counts as existing and nothing is
    // written through it. `error` matters here only when the type is something other than
    // not_found; create_directories sets it anew.
    if (fs::symlink_status(file, error).type() != fs::file_type::not_found) {
        if (error) {
            result.reason = error.message();
        } else {
            result.outcome = FileOutcome::Exists;
        }
        return result;
    }
    fs::create_directories(subfolder, error);
    if (error) {
        result.reason = error.message();
        return result;
    }
    if (WriteWhole(file, PrimitiveFileText(shape), result.reason)) {
        result.outcome = FileOutcome::Written;
    }
    return result;
}

} // namespace

ShapeList ReadShapeNames(std::span<const std::string> names) {
    ShapeList list;
    for (const std::string& name : names) {
        ShapeReading reading = ReadShapeName(name);
        if (!reading.shape) {
            list.problems.push_back(name + ": " + reading.problem);
            continue;
        }
        // Compared by library name, so two spellings that read as one primitive yield one shape
        // and one file.
        const bool named = std::ranges::any_of(list.shapes, [&](const PrimitiveShape& shape) {
            return shape.LibraryName() == reading.shape->LibraryName();
        });
        if (!named) {
            list.shapes.push_back(std::move(*reading.shape));
        }
    }
    return list;
}

std::vector<FileResult> WritePrimitiveFiles(const fs::path& folder,
                                            std::span<const PrimitiveShape> shapes) {
    std::vector<FileResult> results;
    for (const PrimitiveShape& shape : shapes) {
        results.push_back(WriteOne(folder, shape));
    }
    return results;
}

std::string FileResultText(const FileResult& result) {
    switch (result.outcome) {
    case FileOutcome::Written:
        return "wrote " + result.path;
    case FileOutcome::Exists:
        return result.path + " exists: left as it is";
    case FileOutcome::Failed:
        break;
    }
    return "cannot write " + result.path + ": " + result.reason;
}

} // namespace halvorn::builder
