#pragma once

// Some pages of one open document written as a PDF of their own, straight from the document's
// objects. The library's way (copy the pages into a new document, then write that) builds every
// object twice more in memory and walks it twice more; for a split of a short manual that is
// most of the work. The pages hold what such a copy holds:
//
//   - every object a page reaches, once however many pages reach it, renumbered;
//   - a reference to another page: to that page if it was written earlier in the file, else
//     null, as a page copy leaves it (a dictionary drops a key that becomes null); a reference
//     to a node of the page tree is null too, but a page's /Parent, which is the new tree's root;
//   - a page given twice: a second page dictionary over the same objects;
//   - streams as they are stored (filters and all), with a direct /Length; the header's version
//     is the document's.
//
// An encrypted document goes the library's way: its streams may carry crypt filters.

#include <qpdf/QPDF.hh>

#include <QByteArray>

#include <vector>

namespace tolvane {

// False for a document that this writer leaves to the library (see above).
bool canWritePagesDirectly(const QPDF& source);

// The pages at `indices` (0-based, in range) in that order. Throws what qpdf throws on an object
// it cannot read.
QByteArray writePagesDirectly(QPDF& source, const std::vector<int>& indices);

}  // namespace tolvane
