#pragma once

// Thrown into a coroutine that awaits work whose owner has been destroyed, so that the coroutine
// and every coroutine awaiting it unwind and free their frames instead of staying suspended for
// the rest of the process. None of their code after the co_await runs but `catch (...)`
// handlers; a handler that catches everything must not touch the owner (check a QPointer, as
// after any co_await). Not a std::exception: handlers of failures do not take it for one, and
// reportUnhandledError() drops it silently.
//
//   QPointer self(this);
//   try {
//       const auto answer = co_await client->load(this);   // throws OwnerGone once `this` is gone
//       ...
//   } catch (...) {
//       if (self) { showFailure(std::current_exception()); }
//   }

namespace tolvane {

struct OwnerGone final {};

}  // namespace tolvane
