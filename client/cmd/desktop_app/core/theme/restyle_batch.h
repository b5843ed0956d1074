#pragma once

// One restyle of the window reaches a widget several times: a style sheet set on a part of the
// window polishes every widget under it twice over, each time with a style change, and the palette
// set on the window reaches it again. A look that follows the theme (a label's colour, a glyph
// drawn in it) needs to run once, after the last of these. While a batch is open, each look asked
// for is kept and runs once when the outermost batch closes, before the restyle returns.
//
//   {
//       RestyleBatch batch;
//       region->setStyleSheet(sheet);   // looks asked for here run once, as `batch` goes
//   }
//   // in a widget's theme watch:
//   RestyleBatch::runOnceAfter(this, [this] { apply(); });

#include <QObject>

#include <functional>

namespace tolvane {

class RestyleBatch {
public:
    RestyleBatch();
    ~RestyleBatch();
    RestyleBatch(const RestyleBatch&) = delete;
    RestyleBatch& operator=(const RestyleBatch&) = delete;

    // Runs `run` now outside a batch. Inside one, runs it once when the outermost batch closes,
    // however often `who` asks for it meanwhile (its first ask keeps its place in the order); it
    // never runs once `who` is gone.
    static void runOnceAfter(QObject* who, std::function<void()> run);
};

}  // namespace tolvane
