#pragma once

// Secrets (password digests, captcha answers, real-name data, skill secrets) live only as long as
// the call that carries them: afterwards the copies the app holds are overwritten with zeros (in
// a way the compiler keeps) and emptied.

#include <QString>

#include <string>

namespace tolvane {

void wipeSecret(std::string& secret);
// Overwrites the buffer only when this string is its sole owner; a shared buffer is its other
// owner's to wipe.
void wipeSecret(QString& secret);

}  // namespace tolvane
