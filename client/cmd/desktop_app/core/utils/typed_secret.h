#pragma once

// A key or secret typed into a field, as it is sent: without the white space around it (a key
// pasted with a trailing space or line break is the key), and none at all when nothing else was
// typed, so that a blank field leaves the stored secret as it is. Every field that replaces a
// stored secret goes through here, and so does every request that carries one.
//
//   if (const std::optional<QString> key = typedSecret(field->text())) request.set_api_key(key->toStdString());

#include <QString>

#include <optional>

namespace tolvane {

inline std::optional<QString> typedSecret(const QString& typed)
{
    QString key = typed.trimmed();
    if (key.isEmpty()) {
        return std::nullopt;
    }
    return key;
}

inline std::optional<QString> typedSecret(const std::optional<QString>& typed)
{
    return typed ? typedSecret(*typed) : std::nullopt;
}

}  // namespace tolvane
