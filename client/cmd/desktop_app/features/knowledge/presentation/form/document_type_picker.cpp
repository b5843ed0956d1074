#include "features/knowledge/presentation/form/document_type_picker.h"

#include "features/knowledge/presentation/common/centered_notice.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/localized_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kRingSize = 16;

QString fieldLabel()
{
    return tolvane::tr(QStringLiteral("kb.document_type.label"), QStringLiteral("文档类型"));
}

// The outlined frame of the loading and failed states.
QWidget* frameWith(QWidget* inside)
{
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("knowledge_document_type_frame"));
    applyInputLook(frame);
    auto* row = rowLayout(frame, {12, 10, 12, 10});
    row->addWidget(themedLabel(fieldLabel(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    row->addStretch(1);
    row->addWidget(inside);
    return frame;
}

} // namespace

DocumentTypePicker::DocumentTypePicker(ProviderContainer& scope, QString value,
    std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , value_(std::move(value))
    , onChanged_(std::move(onChanged))
    , column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("knowledge_document_type_picker"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
    watchingTypes_ = scope_.listen(documentTypeGroupsProvider, this, [this] { sync(); });
    watchingLanguage_ = scope_.listen(languageProvider, this, [this] { sync(); });
    sync();
}

void DocumentTypePicker::sync()
{
    if (content_) {
        column_->removeWidget(content_);
        content_->deleteLater();
    }
    dropdown_ = nullptr;
    const auto& state = scope_.read(documentTypeGroupsProvider).state();
    if (state.isLoading() && !state.hasValue()) {
        const QColor ring = themeOf(this).colorScheme.primary;
        content_ = frameWith(new CircularProgress(kRingSize, 2, ring));
    } else if (state.hasError() && !state.hasValue()) {
        auto* failed = themedLabel(tolvane::tr(QStringLiteral("kb.load_failed_with_error"), QStringLiteral("加载失败: {error}"),
                                       {{QStringLiteral("error"), publicErrorMessage(state.error())}}),
            styleLook(&TextTheme::bodySmall, kbErrorColor()));
        content_ = frameWith(failed);
    } else {
        const Language language = scope_.read(languageProvider).state();
        auto* box = new QWidget;
        auto* inner = columnLayout(box, {0, 0, 0, 0}, 4);
        inner->addWidget(themedLabel(fieldLabel(), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
        dropdown_ = new QComboBox;
        dropdown_->setObjectName(QStringLiteral("knowledge_document_type"));
        dropdown_->setAccessibleName(fieldLabel());
        applyInputLook(dropdown_);
        auto* model = qobject_cast<QStandardItemModel*>(dropdown_->model());
        int selected = -1;
        int emptyIndex = -1;
        bool first = true;
        for (const DocumentDomainGroup& group : state.value()) {
            if (group.types.empty())
                continue;
            if (!first) {
                const QString heading = resolveLocalizedText(group.labels, language, group.domain);
                dropdown_->addItem(group.icon + QStringLiteral("  ") + heading,
                    QString::fromLatin1(kDividerPrefix) + group.domain);
                if (QStandardItem* item = model->item(dropdown_->count() - 1)) {
                    item->setEnabled(false);
                    QFont font = item->font();
                    font.setWeight(QFont::DemiBold);
                    item->setFont(font);
                }
            }
            first = false;
            for (const DocumentTypeItem& type : group.types) {
                dropdown_->addItem(type.icon + QStringLiteral("  ") + type.label(language), type.value);
                if (const std::optional<QString> description = type.description(language))
                    dropdown_->setItemData(dropdown_->count() - 1, *description, Qt::ToolTipRole);
                if (type.value == value_)
                    selected = dropdown_->count() - 1;
                if (type.value.isEmpty() && emptyIndex < 0)
                    emptyIndex = dropdown_->count() - 1;
            }
        }
        // A stored type missing from the catalogue shows as itself and stays what is saved.
        if (selected < 0 && !value_.isEmpty()) {
            dropdown_->addItem(value_, value_);
            selected = dropdown_->count() - 1;
        }
        dropdown_->setCurrentIndex(selected >= 0 ? selected : emptyIndex);
        connect(dropdown_, &QComboBox::activated, this, [this](int index) {
            const QString chosen = dropdown_->itemData(index).toString();
            if (chosen.startsWith(QString::fromLatin1(kDividerPrefix)))
                return;
            value_ = chosen;
            if (onChanged_)
                onChanged_(chosen);
        });
        inner->addWidget(dropdown_);
        inner->addWidget(themedLabel(tolvane::tr(QStringLiteral("kb.document_type.helper"),
                                         QStringLiteral("设置后，该知识库下所有新文档使用此类型优化解析")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        content_ = box;
    }
    column_->addWidget(content_);
}

} // namespace tolvane
