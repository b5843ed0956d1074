#include "features/storage_setup/presentation/widgets/storage_setup_texts.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"

namespace tolvane {

QString validationOutcomeText(StorageRootValidationOutcome outcome)
{
    using O = StorageRootValidationOutcome;
    switch (outcome) {
    case O::valid:
        return t("storage_setup.validation.valid", "目录可用");
    case O::pathRequired:
        return t("storage_setup.validation.path_required", "请选择数据存储目录");
    case O::pathInvalid:
        return t("storage_setup.validation.path_invalid", "目录路径无效");
    case O::metadataRootForbidden:
        return t("storage_setup.validation.metadata_root_forbidden", "请选择系统应用目录以外的位置");
    case O::pathNotDirectory:
        return t("storage_setup.validation.path_not_directory", "所选路径不是目录");
    case O::parentNotDirectory:
        return t("storage_setup.validation.parent_not_directory", "目标位置的父路径不是目录");
    case O::parentNotFound:
        return t("storage_setup.validation.parent_not_found", "找不到可用的父目录");
    case O::notWritable:
        return t("storage_setup.validation.not_writable", "目录不可写，请检查权限");
    case O::filesystemError:
        return t("storage_setup.validation.filesystem_error", "无法访问该目录，请检查磁盘后重试");
    case O::unspecified:
        break;
    }
    return t("storage_setup.validation.unspecified", "无法确认目录是否可用，请重试");
}

QString initializationOutcomeText(StorageRootInitializationOutcome outcome)
{
    using O = StorageRootInitializationOutcome;
    switch (outcome) {
    case O::pathRequired:
        return validationOutcomeText(StorageRootValidationOutcome::pathRequired);
    case O::pathInvalid:
        return validationOutcomeText(StorageRootValidationOutcome::pathInvalid);
    case O::metadataRootForbidden:
        return validationOutcomeText(StorageRootValidationOutcome::metadataRootForbidden);
    case O::pathNotDirectory:
        return validationOutcomeText(StorageRootValidationOutcome::pathNotDirectory);
    case O::parentNotDirectory:
        return validationOutcomeText(StorageRootValidationOutcome::parentNotDirectory);
    case O::parentNotFound:
        return validationOutcomeText(StorageRootValidationOutcome::parentNotFound);
    case O::notWritable:
        return validationOutcomeText(StorageRootValidationOutcome::notWritable);
    case O::filesystemError:
        return validationOutcomeText(StorageRootValidationOutcome::filesystemError);
    case O::alreadyConfiguredDifferentRoot:
        return t("storage_setup.initialization.already_configured_different_root",
                    "数据存储目录已经配置，如需更换请在设置中迁移");
    case O::layoutCreationFailed:
        return t("storage_setup.initialization.layout_creation_failed", "无法创建数据目录结构，请检查磁盘后重试");
    case O::configReadFailed:
        return t("storage_setup.initialization.config_read_failed", "无法读取现有存储配置，请重试");
    case O::configWriteFailed:
        return t("storage_setup.initialization.config_write_failed", "无法保存数据目录配置，请重试");
    case O::unspecified:
    case O::initialized:
    case O::alreadyInitialized:
        break;
    }
    return t("storage_setup.initialization.unspecified", "未能确认初始化结果，请重试");
}

QString requestFailureText(StorageSetupRequestFailure failure)
{
    if (failure == StorageSetupRequestFailure::initializationUnavailable) {
        return t("storage_setup.request.initialization_unavailable", "暂时无法初始化目录，请重试");
    }
    return t("storage_setup.request.validation_unavailable", "暂时无法校验目录，请重试");
}

QString validationPanelText(const StorageRootValidation& validation)
{
    QStringList lines;
    lines << validationOutcomeText(validation.outcome);
    lines << labelledValue(t("storage_setup.validation_path", "路径"), validation.normalizedPath);
    lines << labelledValue(t("storage_setup.validation_state", "状态"),
                           joinedParts({validation.exists ? t("storage_setup.exists", "已存在") : t("storage_setup.will_create", "将创建"),
                                        validation.writable ? t("storage_setup.writable", "可写")
                                                            : t("storage_setup.not_writable", "不可写")},
                                       QStringLiteral(" / ")));
    if (validation.availableBytes >= 1) {
        lines << labelledValue(t("storage_setup.available_space", "可用空间"), formatBytes(validation.availableBytes));
    }
    return joinedParts(lines, QStringLiteral("\n"));
}

}  // namespace tolvane
