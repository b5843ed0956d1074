/*
 * Holds the chosen sizes in a set, so a size cannot occur twice, and sorts them only when they are
 * read, as the set has no order of its own. A preset replaces the whole set, while a toggle
 * changes one size.
 */
#include "features/convert/presentation/ico_generate/ico_size_selection.h"

#include "core/i18n/tr_literal.h"

#include <algorithm>

namespace tolvane {

const QList<int>& icoOfferedSizes()
{
    static const QList<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

QList<IcoPreset> icoPresets()
{
    // Worded on each call, in the language in force.
    return {{"windows", t("convert.ico.preset.windows", "Windows 应用"), "16, 32, 48, 256", "desktop_windows",
             {16, 32, 48, 256}},
            {"macos", t("convert.ico.preset.macos", "macOS 应用"), "16, 32, 64, 128, 256, 512", "laptop_mac",
             {16, 32, 64, 128, 256, 512}},
            {"web", t("convert.ico.preset.web", "网站 Favicon"), "16, 32, 48", "public", {16, 32, 48}},
            {"all", t("convert.ico.preset.all", "全部尺寸"), t("convert.ico.preset.all_subtitle", "所有可用尺寸"),
             "select_all", {16, 24, 32, 48, 64, 128, 256, 512}}};
}

IcoSizeSelection::IcoSizeSelection() : sizes_{16, 32, 48, 64, 128, 256} {}

void IcoSizeSelection::selectPreset(const QString& id)
{
    sizes_.clear();
    for (const IcoPreset& preset : icoPresets()) {
        if (preset.id == id) {
            sizes_ = QSet<int>(preset.sizes.begin(), preset.sizes.end());
        }
    }
}

void IcoSizeSelection::toggle(int size)
{
    // From {16, 32}, toggling 16 leaves {32}, and toggling 32 then changes nothing. The size is
    // not compared with the offered list.
    if (!sizes_.contains(size)) {
        sizes_.insert(size);
    } else if (sizes_.size() > 1) {
        sizes_.remove(size);
    }
}

QList<int> IcoSizeSelection::sorted() const
{
    QList<int> sizes(sizes_.begin(), sizes_.end());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

double icoPreviewSide(int size)
{
    // Dividing by 512.0 keeps the fraction; an integer division would give 0 for each size below
    // 512. So 64 yields 10, raised to 16, and 256 yields 40.
    return std::clamp(size / 512.0 * 80, 16.0, 80.0);
}

}  // namespace tolvane
