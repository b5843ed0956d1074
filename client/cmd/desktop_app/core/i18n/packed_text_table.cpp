#include "core/i18n/packed_text_table.h"

#include <algorithm>

namespace tolvane {

namespace {

// Byte order of UTF-8 is code-point order; any total order serves the lookup.
bool before(QByteArrayView left, QByteArrayView right)
{
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) { return uchar(a) < uchar(b); });
}

}  // namespace

PackedTextTable::PackedTextTable(const QHash<QString, QString>& texts)
{
    // The block is sized first and filled in place, and the index sorted over it: the table is
    // built while the app starts, and what a build leaves freed stays in the process's heap.
    qsizetype total = 0;
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
        total += it.key().toUtf8().size() + it.value().toUtf8().size();
    }
    bytes_.reserve(total);
    entries_.reserve(texts.size());
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
        const auto keyStart = static_cast<std::uint32_t>(bytes_.size());
        bytes_.append(it.key().toUtf8());
        const auto textStart = static_cast<std::uint32_t>(bytes_.size());
        bytes_.append(it.value().toUtf8());
        entries_.push_back({keyStart, textStart - keyStart, textStart,
                            static_cast<std::uint32_t>(bytes_.size()) - textStart});
    }
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry& left, const Entry& right) { return before(keyOf(left), keyOf(right)); });
}

QByteArrayView PackedTextTable::keyOf(const Entry& entry) const
{
    return QByteArrayView(bytes_).sliced(entry.keyStart, entry.keySize);
}

QString PackedTextTable::textOf(const Entry& entry) const
{
    return QString::fromUtf8(QByteArrayView(bytes_).sliced(entry.textStart, entry.textSize));
}

const PackedTextTable::Entry* PackedTextTable::entryOf(const QString& key) const
{
    const QByteArray wanted = key.toUtf8();
    const auto found = std::lower_bound(
        entries_.begin(), entries_.end(), QByteArrayView(wanted),
        [this](const Entry& entry, QByteArrayView sought) { return before(keyOf(entry), sought); });
    if (found == entries_.end() || keyOf(*found) != QByteArrayView(wanted)) {
        return nullptr;
    }
    return &*found;
}

std::optional<QString> PackedTextTable::find(const QString& key) const
{
    if (const Entry* entry = entryOf(key)) {
        return textOf(*entry);
    }
    return std::nullopt;
}

QHash<QString, QString> PackedTextTable::toHash() const
{
    QHash<QString, QString> texts;
    texts.reserve(size());
    for (const Entry& entry : entries_) {
        texts.insert(QString::fromUtf8(keyOf(entry)), textOf(entry));
    }
    return texts;
}

}  // namespace tolvane
