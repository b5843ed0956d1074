#pragma once

// A document whose page dictionaries alone have changed (turned pages), written as its own bytes
// followed by an update that gives those pages again: the new dictionaries, a cross-reference
// section for them and a trailer that points back to the file's own (an incremental update).
// Every other object stays as it is stored, so nothing but the pages is read or written again;
// rewriting the whole file reads every object of it.
//
// Only for a file that such an update leaves sound: one read without a warning (nothing was
// repaired on the way), not encrypted, not linearized, with a cross-reference table of its own
// (no cross-reference or object streams) and whose pages are all stored objects. Anything else
// is rewritten whole.

#include <qpdf/QPDF.hh>

#include <QByteArray>

namespace tolvane {

// `bytes` are those `pdf` was read from.
bool canUpdatePagesInPlace(QPDF& pdf, const QByteArray& bytes);

QByteArray withPagesUpdated(QPDF& pdf, const QByteArray& bytes);

}  // namespace tolvane
