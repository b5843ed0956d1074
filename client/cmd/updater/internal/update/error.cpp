#include "internal/update/error.h"

#include <cstring>

namespace updater {

Error systemError(std::string_view op, std::string_view path, int errnum)
{
    std::string text(op);
    if (!path.empty()) {
        text += " ";
        text += path;
    }
    text += ": ";
    text += std::strerror(errnum);
    return Error(text);
}

} // namespace updater
