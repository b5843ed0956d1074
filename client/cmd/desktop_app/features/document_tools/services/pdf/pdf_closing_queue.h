#pragma once

// Closes documents on a thread of its own, in the order they were handed over, so that the wait
// for a written file does not include their teardown: freeing the parsed objects of twenty long
// manuals and of the document made from them costs about a fifth of their merge. What is still
// queued when the program ends is closed before it exits.
//
//   const WrittenOutput written = writeOutput(path, merged.bytes);
//   closeAfterTheWait(std::move(sources));

#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

class QpdfDocument;

void closeAfterTheWait(std::vector<std::unique_ptr<QpdfDocument>> documents);

// Runs `step` on the closing thread after everything handed over before it.
void afterTheWait(std::function<void()> step);

// Blocks until everything handed over so far is done.
void waitUntilClosed();

}  // namespace tolvane
