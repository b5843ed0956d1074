#pragma once

// The LAN console's texts: a translation key with its default, named outside QObject's own tr.
//
//   lanTr("lan.channel_enabled", "LAN 通道已开启 · {count} 个在线节点", {{"count", 3}});

#include "core/i18n/tr.h"

namespace tolvane {

inline QString lanTr(const char* key, const QString& fallback, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromUtf8(key), fallback, args);
}

} // namespace tolvane
