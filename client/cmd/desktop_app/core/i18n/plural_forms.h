#pragma once

// Counted nouns in translation texts. English needs "1 file" but "2 files", so a text may spell
// both forms of a count and let the value choose:
//
//   "{count, plural, one {# file} other {# files}} in {dir}"
//   choosePluralForms(text, {{"count", 1}, {"dir", "out"}})  ->  "1 file in {dir}"
//
// Only what English needs: the categories `one` and `other`, exact values such as `=0`, and `#`
// for the value itself. The chosen form's other placeholders stay for replaceArgs to fill.

#include "core/i18n/tr.h"

#include <QString>

namespace tolvane {

// Replaces every well-formed plural block whose value is among `args` by the form that value
// selects. A value that is not a number selects `other`; a block that is not well formed, or
// names a value that is not given, stays as written.
QString choosePluralForms(const QString& text, const TrArgs& args);

}  // namespace tolvane
