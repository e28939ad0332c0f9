// The steps that the reference and the pruned search share; private to core.
#pragma once

#include "core/Host.h"
#include "core/Search.h"
#include "core/SolutionTable.h"

#include <string>

namespace halvorn {

// One depth of the reference search: every entry of the request's fraction
// tried on `currentRadius` at `depth`, towards the request's outer radius.
// The request is held (SearchRequest::Held).
void SearchShapes(const SearchRequest& request, double currentRadius, Int16 depth,
                  std::string& status, Host& host);

// Storing a found chain (table row, progress text, list line); past the
// `limit`th solution nothing is stored and the search is to stop.
void StoreSolution(Int16 depth, Int16 kind, Int16 limit, std::string& status, Host& host);
std::string ResultLine(Int16 kind, const SolutionRow& chain, Int16 depth);
// The final text of a search from its status text.
std::string FinalStatus(const std::string& status, Int16 kind);
// Notes in the status text that the search stopped on AbortSearch.
void NoteAborted(std::string& status);
// Whether kind and fraction name a part of the catalogue.
bool IsCatalogueIndex(Int16 kind, Int16 angle);

} // namespace halvorn
