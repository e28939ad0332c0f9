/*
 * Turns one request into a picture file: the module is opened first, so one that cannot be used
 * ends the call before a scene is built from the selected list lines.
 */
#include "cli/PictureOutput.h"

#include "cli/PictureModuleLoader.h"
#include "core/Platform.h"
#include "reports/PictureScene.h"

#include <string>

namespace halvorn::cli {

namespace {

const CheckedLines& PictureLines(const Request& request) {
    static const CheckedLines all{true, {}};
    return request.ldraw ? *request.ldraw : request.text ? *request.text : all;
}

} // namespace

std::string WritePictureFile(const Request& request, const ListHost& host,
                             const std::string& programFolder) {
    const PictureModuleEntry module = OpenPictureModule(programFolder);
    // The caller must have set request.picture, which is read here without a test.
    const std::string failed = "cannot write the picture to " + *request.picture + ": ";
    if (module.write == nullptr) {
        return failed + module.error;
    }
    const Int16 count = host.ListCount();
    // Solution numbers count from 1 but the host's lines from 0, so solution 1 reads element 0.
    const PictureInput input{
        count, PictureLines(request).For(count),
        [&host](Int16 index) { return host.Lines()[static_cast<std::size_t>(index - 1)]; },
        request.parameters, request.search.angle};
    std::string reason;
    module.write(BuildPictureScene(input), *request.picture, reason);
    return reason.empty() ? reason : failed + reason;
}

} // namespace halvorn::cli
