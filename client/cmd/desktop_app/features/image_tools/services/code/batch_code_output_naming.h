#pragma once

// File names for the lines of a batch code run: characters no file system takes (and control
// characters) become "_", white space runs one "_", at most 50 characters, no leading or
// trailing "." or "_"; duplicates, compared without case, get "_2", "_3" and so on.
//
//   uniqueFileNames({"Item", "ITEM", "item"}, "png", "qrcode")   // Item.png, ITEM_2.png, item_3.png
//
// A run whose format may change between lines takes the stems once and gives each line the
// extension of the format it is written in: the stems alone keep the names apart, whatever
// extension each line gets.
//
//   uniqueStems({"Item", "ITEM"}, "qrcode")   // Item, ITEM_2
//   fileName("ITEM_2", "jpg")                  // ITEM_2.jpg

#include <QString>
#include <QStringList>

namespace tolvane {

class BatchCodeOutputNaming {
public:
    static constexpr int kMaxStem = 50;

    static QStringList uniqueFileNames(const QStringList& contents, const QString& extension, const QString& fallbackStem);
    static QStringList uniqueStems(const QStringList& contents, const QString& fallbackStem);
    // `stem` with `extension` (given with or without its leading ".") after a ".".
    static QString fileName(const QString& stem, const QString& extension);
    static QString sanitizeStem(const QString& content, const QString& fallbackStem);
    static QString appendDuplicateSuffix(const QString& stem, int occurrence);
};

}  // namespace tolvane
