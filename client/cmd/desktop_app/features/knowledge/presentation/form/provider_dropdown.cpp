#include "features/knowledge/presentation/form/provider_dropdown.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/form/form_sections.h"

#include "features/model_providers/data/provider_selection.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kRingSize = 24;
const QString kSeparator = QStringLiteral("  ·  ");

QString itemText(const ProviderDetail& provider)
{
    QStringList parts{provider.name, provider.modelName};
    if (provider.isDefaultForRequestedCapability)
        parts << tolvane::tr(QStringLiteral("kb.provider.recommended"), QStringLiteral("推荐"));
    return joinedParts(parts, kSeparator);
}

} // namespace

ProviderDropdown::ProviderDropdown(ProviderContainer& scope, const NotifierProvider<ProviderListNotifier>& list,
    ProviderDropdownSpec spec, std::function<void(const ProviderDetail&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , list_(list)
    , spec_(std::move(spec))
    , onSelect_(std::move(onSelect))
    , column_(new QVBoxLayout(this))
{
    setObjectName(spec_.key);
    column_->setContentsMargins(0, 0, 0, 0);
    watching_ = scope_.listen(list_, this, [this] { sync(); });
    sync();
}

void ProviderDropdown::sync()
{
    if (content_) {
        column_->removeWidget(content_);
        content_->deleteLater();
    }
    dropdown_ = nullptr;
    const AsyncValue<QList<ProviderDetail>>& state = scope_.read(list_).state();
    if (state.hasError()) {
        content_ = themedLabel(tolvane::tr(QStringLiteral("kb.load_failed_with_error"), QStringLiteral("加载失败: {error}"),
                                   {{QStringLiteral("error"), publicErrorMessage(state.error())}}),
            styleLook(&TextTheme::bodySmall, kbErrorColor()));
    } else if (!state.hasValue()) {
        content_ = new CircularProgress(kRingSize, 3, schemeColorOf(&ColorScheme::primary));
        column_->addWidget(content_, 0, Qt::AlignHCenter);
        return;
    } else if (state.value().isEmpty()) {
        content_ = hintBox(QStringLiteral("info"), spec_.emptyText, kbOutlineColor());
        content_->setObjectName(spec_.key + QStringLiteral("_empty"));
    } else {
        const QList<ProviderDetail>& providers = state.value();
        auto* box = new QWidget;
        auto* inner = columnLayout(box, {0, 0, 0, 0}, 4);
        inner->addWidget(themedLabel(spec_.label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        dropdown_ = new QComboBox;
        dropdown_->setObjectName(spec_.key + QStringLiteral("_dropdown"));
        dropdown_->setAccessibleName(spec_.label);
        applyInputLook(dropdown_);
        int selected = -1;
        for (const ProviderDetail& provider : providers) {
            dropdown_->addItem(itemText(provider), provider.providerId);
            if (provider.providerId == spec_.currentId)
                selected = dropdown_->count() - 1;
        }
        dropdown_->setCurrentIndex(selected);
        connect(dropdown_, &QComboBox::activated, this, [this](int index) {
            const QString id = dropdown_->itemData(index).toString();
            for (const ProviderDetail& provider : scope_.read(list_).state().value()) {
                if (provider.providerId == id) {
                    spec_.currentId = id;
                    if (onSelect_)
                        onSelect_(provider);
                    return;
                }
            }
        });
        inner->addWidget(dropdown_);
        content_ = box;
        if (selected < 0 && spec_.currentId.isEmpty()) {
            if (const std::optional<ProviderDetail> preferred = preferredProviderForSelection(providers)) {
                QPointer<ProviderDropdown> self(this);
                const ProviderDetail chosen = *preferred;
                QMetaObject::invokeMethod(this, [self, chosen] {
                    if (!self || !self->spec_.currentId.isEmpty())
                        return;
                    self->spec_.currentId = chosen.providerId;
                    if (self->dropdown_)
                        self->dropdown_->setCurrentIndex(self->dropdown_->findData(chosen.providerId));
                    if (self->onSelect_)
                        self->onSelect_(chosen);
                }, Qt::QueuedConnection);
            }
        }
    }
    column_->addWidget(content_);
}

} // namespace tolvane
