#pragma once

// The icon sizes an ICO holds: eight offered sizes, four presets that replace the selection, and
// a toggle that never removes the last size.

#include <QList>
#include <QSet>
#include <QString>

namespace tolvane {

struct IcoPreset {
    QString id;
    QString title;
    QString subtitle;
    QString glyph;
    QList<int> sizes;
};

const QList<int>& icoOfferedSizes();
QList<IcoPreset> icoPresets();

class IcoSizeSelection {
public:
    IcoSizeSelection();

    // An id outside the presets leaves the selection empty.
    void selectPreset(const QString& id);
    void toggle(int size);
    bool contains(int size) const { return sizes_.contains(size); }
    int count() const { return int(sizes_.size()); }
    QList<int> sorted() const;

private:
    QSet<int> sizes_;
};

// The side of a preview tile: size ÷ 512 × 80, limited to 16 … 80.
double icoPreviewSide(int size);

}  // namespace tolvane
