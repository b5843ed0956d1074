#include "features/knowledge/presentation/files/kb_file_detail_dialog.h"

namespace tolvane {

QCoro::Task<void> showKBFileDetailDialog(QWidget*, ProviderContainer&, KBFile, QString)
{
    co_return;
}

} // namespace tolvane
