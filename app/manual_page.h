#pragma once

// The manual page trovana(1), made at build time from a hand-written page
// and the option list of --help, so that the page lists exactly the
// options the program takes.

#include <string>
#include <string_view>

namespace trovana {

// The page: `pageTemplate` (roff) with each line "@SYNOPSIS@", "@OPTIONS@"
// and "@EXIT_STATUS@" replaced by those parts of helpText() in roff,
// "@VERSION@" anywhere by the program's version and "@DATE@" by `date`
// (the page's date, that of the release in the changelog: "2027-01-04").
std::string manualPage(std::string_view pageTemplate, std::string_view date);

}  // namespace trovana
