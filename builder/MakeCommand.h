// halvorn-catalogue --make NAME...: the files of the named primitives on
// standard output.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace halvorn::builder {

inline constexpr std::string_view MakeUsage = "halvorn-catalogue --make NAME...";

// The help text's paragraph on --make, exit statuses included.
extern const std::string_view MakeHelp;

// `names` are the arguments after --make. Returns the exit status.
int RunMake(std::span<const std::string> names);

} // namespace halvorn::builder
