#pragma once

// A key-to-text table packed for the life of the app: every key and text as UTF-8 in one block
// and a sorted index into it, so a language's nine thousand texts cost about a third of what a
// hash of strings does (two string blocks and a hash slot for each).
//
//   const PackedTextTable table(QHash<QString, QString>{{"menu.quit", "退出"}});
//   table.find(QStringLiteral("menu.quit"));  // "退出"; std::nullopt for an unknown key
//
// Immutable once built.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

class PackedTextTable final {
public:
    PackedTextTable() = default;
    explicit PackedTextTable(const QHash<QString, QString>& texts);

    std::optional<QString> find(const QString& key) const;
    bool contains(const QString& key) const { return entryOf(key) != nullptr; }
    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
    // Unpacked again, for a look at the whole table.
    QHash<QString, QString> toHash() const;

private:
    struct Entry {
        std::uint32_t keyStart;
        std::uint32_t keySize;
        std::uint32_t textStart;
        std::uint32_t textSize;
    };

    // The key's entry, or null; its text is decoded only by whoever wants it.
    const Entry* entryOf(const QString& key) const;
    QByteArrayView keyOf(const Entry& entry) const;
    QString textOf(const Entry& entry) const;

    QByteArray bytes_;
    // In the byte order of the keys' UTF-8.
    std::vector<Entry> entries_;
};

}  // namespace tolvane
