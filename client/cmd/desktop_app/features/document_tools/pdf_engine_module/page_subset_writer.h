#pragma once

// Pages of open documents written as one PDF, straight from the documents' objects. The
// library's way (copy the pages into a new document, then write that) builds every object twice
// more in memory and walks it twice more; for a split of a short manual or a merge that is most
// of the work. The pages hold what such a copy holds:
//
//   - every object a page reaches, once however many pages of its document reach it, renumbered;
//   - a reference to another page of the same document: to that page if it was written earlier
//     in the file, else null, as a page copy leaves it (a dictionary drops a key that becomes
//     null); a reference to a node of the page tree is null too, but a page's /Parent, which is
//     the new tree's root;
//   - a page given twice: a second page dictionary over the same objects;
//   - streams as they are stored (filters and all), with a direct /Length, but one stored with no
//     filter, which is compressed as the library's writer compresses it; the header's version is
//     the highest of the documents'.
//
// An encrypted document goes the library's way: its streams may carry crypt filters.

#include <qpdf/QPDF.hh>

#include <QByteArray>

#include <utility>
#include <vector>

namespace tolvane {

// False for a document that this writer leaves to the library (see above).
bool canWritePagesDirectly(const QPDF& source);

// A document and the pages (0-based, in range) taken from it, in that order.
using PagesOf = std::pair<QPDF*, std::vector<int>>;

// The pages of every selection, one after another. Throws what qpdf throws on an object it
// cannot read.
QByteArray writePagesDirectly(const std::vector<PagesOf>& selections);

}  // namespace tolvane
