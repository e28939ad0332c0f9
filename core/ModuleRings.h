// The toolkit-free module of Halvorn: the catalogue of ring and cone
// primitives, the catalogue file reader, the solution table, the search and
// the number helpers that every output shares.
//
// Everything here works over fixed-capacity, module-wide tables that live as
// long as the program. Indexes are 1-based at every interface: kinds,
// fractions, catalogue slots, solution rows and slots, list positions.
#pragma once

#include "core/Catalogue.h"
#include "core/CatalogueFile.h"
#include "core/FixedTables.h"
#include "core/Host.h"
#include "core/Numbers.h"
#include "core/Search.h"
#include "core/SolutionTable.h"
