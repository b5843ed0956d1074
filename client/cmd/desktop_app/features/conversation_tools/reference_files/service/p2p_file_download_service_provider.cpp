/*
 * Hands screens the process-wide P2PFileDownloadService as a const pointer, which they borrow and
 * must not delete.
 */
#include "features/conversation_tools/reference_files/service/p2p_file_download_service_provider.h"

namespace tolvane {

const Provider<const P2PFileDownloadService*> p2pFileDownloadServiceProvider{"p2pFileDownloadServiceProvider",
    [](Ref&) -> const P2PFileDownloadService* { return &P2PFileDownloadService::instance(); }};

} // namespace tolvane
