// Linked into a suite that drags for real. The offscreen platform ends every drag at once, before
// its loop has run, so such a suite runs on the minimal one (with the system's fonts), whose drag
// runs its own loop over the mouse events the test sends, as a desktop's does. Chosen before main,
// it holds however the suite is started.

#include <QByteArray>

namespace {

const bool kPlatformChosen = qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("minimal:enable_fonts"));

}  // namespace
