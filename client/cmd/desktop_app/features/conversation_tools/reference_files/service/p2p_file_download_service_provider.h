#pragma once

// Where screens get the P2P file client: the process-wide instance, or a test's own on its channel.
//
//   const P2PFileDownloadService* p2p = ref.read(p2pFileDownloadServiceProvider);
//   QList<lan::P2PFileCompletedDownload> done = co_await p2p->listCompletedDownloads();

#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"

#include "core/state/provider.h"

namespace tolvane {

extern const Provider<const P2PFileDownloadService*> p2pFileDownloadServiceProvider;

} // namespace tolvane
