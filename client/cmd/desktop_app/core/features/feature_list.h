#pragma once

// The application's catalogue of features, in table order: X(key, name, category). The key is
// also the FeatureId member's name and the middle of the translation keys.
#define TOLVANE_FEATURE_LIST(X)                                                                  \
    X(imageResize, "调整大小", "image")                                                          \
    X(imageCrop, "裁剪", "image")                                                                \
    X(imageRotate, "旋转", "image")                                                              \
    X(imageFlip, "翻转", "image")                                                                \
    X(imageCompress, "压缩", "image")                                                            \
    X(imageColorAdjust, "颜色调整", "image")                                                     \
    X(imageGrayscale, "灰度化", "image")                                                         \
    X(imageBlurBasic, "模糊（基础）", "image")                                                   \
    X(imageSharpenBasic, "锐化（基础）", "image")                                                \
    X(imageFilterBasic, "滤镜（基础）", "image")                                                 \
    X(imageBorder, "添加边框", "image")                                                          \
    X(imageTextWatermark, "文字水印", "image")                                                   \
    X(imageImageWatermark, "图片水印", "image")                                                  \
    X(qrCodeGenerate, "生成二维码", "image")                                                     \
    X(qrCodeDecode, "识别二维码", "image")                                                       \
    X(barcodeGenerate, "生成条形码", "image")                                                    \
    X(barcodeDecode, "识别条形码", "image")                                                      \
    X(imageStitch, "图片拼接", "image")                                                          \
    X(imageOverlay, "图片叠加", "image")                                                         \
    X(imageInfo, "图片信息", "image")                                                            \
    X(imageExifInfo, "EXIF 信息", "image")                                                       \
    X(imageStripExif, "去除 EXIF", "image")                                                      \
    X(imageDominantColors, "主色调提取", "image")                                                \
    X(imageConvertBasic, "格式转换（基础）", "image")                                            \
    X(gifCreateBasic, "GIF 创建（基础）", "image")                                               \
    X(imageBlurAdvanced, "模糊（高级）", "image")                                                \
    X(imageSharpenAdvanced, "锐化（高级）", "image")                                             \
    X(imageFilterAdvanced, "滤镜（高级）", "image")                                              \
    X(gifCreateAdvanced, "GIF 创建（高级）", "image")                                            \
    X(gifExtractFrames, "GIF 帧提取", "image")                                                   \
    X(ocrRecognize, "OCR 识别", "image")                                                         \
    X(ocrExtractTable, "OCR 表格提取", "image")                                                  \
    X(ocrExtractStructured, "OCR 结构化提取", "image")                                           \
    X(imageConvertAdvanced, "格式转换（高级）", "image")                                         \
    X(videoInfo, "视频信息", "video")                                                            \
    X(videoConvert, "视频格式转换", "video")                                                     \
    X(videoTrim, "视频裁剪", "video")                                                            \
    X(videoCrop, "视频画面裁剪", "video")                                                        \
    X(videoMerge, "视频合并", "video")                                                           \
    X(videoSplit, "视频分割", "video")                                                           \
    X(videoRotate, "视频旋转", "video")                                                          \
    X(videoFlip, "视频翻转", "video")                                                            \
    X(videoSpeed, "视频变速", "video")                                                           \
    X(videoReverse, "视频倒放", "video")                                                         \
    X(videoTextWatermark, "视频文字水印", "video")                                               \
    X(videoImageWatermark, "视频图片水印", "video")                                              \
    X(videoPictureInPicture, "画中画", "video")                                                  \
    X(subtitleExtract, "字幕提取", "video")                                                      \
    X(subtitleAdd, "添加字幕", "video")                                                          \
    X(subtitleBurn, "烧录字幕", "video")                                                         \
    X(subtitleGenerate, "生成字幕", "video")                                                     \
    X(subtitleTranslate, "字幕翻译", "video")                                                    \
    X(audioExtract, "音频提取", "video")                                                         \
    X(audioReplace, "音频替换", "video")                                                         \
    X(audioRemove, "音频移除", "video")                                                          \
    X(audioVolumeAdjust, "音量调整", "video")                                                    \
    X(audioAddBgm, "添加背景音乐", "video")                                                      \
    X(videoColorAdjust, "视频颜色调整", "video")                                                 \
    X(videoFilter, "视频滤镜", "video")                                                          \
    X(videoStabilize, "视频稳定", "video")                                                       \
    X(videoDenoise, "视频降噪", "video")                                                         \
    X(videoCaptureFrame, "视频截帧", "video")                                                    \
    X(videoThumbnail, "视频缩略图", "video")                                                     \
    X(videoGifPreview, "GIF 预览", "video")                                                      \
    X(videoCompress, "视频压缩", "video")                                                        \
    X(videoToGif, "视频转 GIF", "video")                                                         \
    X(gifToVideo, "GIF 转视频", "video")                                                         \
    X(audioConvert, "音频格式转换", "audio")                                                     \
    X(formatDetect, "格式检测", "convert")                                                       \
    X(heicConvert, "HEIC 转换", "convert")                                                       \
    X(svgConvert, "SVG 转位图", "convert")                                                       \
    X(imageToIco, "图片转 ICO", "convert")                                                       \
    X(documentConvert, "文档格式转换", "convert")                                                \
    X(pdfMerge, "PDF 合并", "document")                                                          \
    X(pdfSplit, "PDF 拆分", "document")                                                          \
    X(pdfExtractPages, "PDF 提取页面", "document")                                               \
    X(pdfRotatePages, "PDF 旋转页面", "document")                                                \
    X(pdfWatermark, "PDF 水印", "document")                                                      \
    X(pdfCompress, "PDF 压缩", "document")                                                       \
    X(pdfEncrypt, "PDF 加密", "document")                                                        \
    X(pdfDecrypt, "PDF 解密", "document")                                                        \
    X(pdfToImages, "PDF 转图片", "document")                                                     \
    X(imagesToPdf, "图片转 PDF", "document")                                                     \
    X(markdownToHtml, "Markdown 转 HTML", "document")                                            \
    X(pdfOcr, "PDF OCR", "document")                                                             \
    X(pdfSign, "PDF 签名", "document")                                                           \
    X(wordToPdf, "Word 转 PDF", "document")                                                      \
    X(wordToMarkdown, "Word 转 Markdown", "document")                                            \
    X(wordExtractText, "Word 提取文本", "document")                                              \
    X(wordExtractImages, "Word 提取图片", "document")                                            \
    X(excelToPdf, "Excel 转 PDF", "document")                                                    \
    X(excelToCsv, "Excel 转 CSV", "document")                                                    \
    X(pptToPdf, "PPT 转 PDF", "document")                                                        \
    X(pptToImages, "PPT 转图片", "document")                                                     \
    X(markdownToPdf, "Markdown 转 PDF", "document")                                              \
    X(markdownToWord, "Markdown 转 Word", "document")                                            \
    X(documentInfo, "文档信息", "document")                                                      \
    X(documentExtractText, "提取文本", "document")                                               \
    X(documentPreview, "文档预览", "document")                                                   \
    X(knowledgeBaseManage, "知识库管理", "knowledge")                                            \
    X(knowledgeBaseSearch, "知识库检索", "knowledge")                                            \
    X(analysisAssets, "分析资产", "analysis")                                                    \
    X(lanShare, "LAN 共享", "network")                                                           \
    X(lanLb, "LAN LB", "network")                                                                \
    X(p2pNetwork, "Quelta共享网络", "network")                                                   \
    X(lanCompute, "LAN 算力调度", "network")                                                     \
    X(analysisAssetSync, "分析资产同步", "analysis")                                             \
    X(dhtRelayTraffic, "Quelta共享网络连接辅助流量", "network")                                  \
    X(networkPeerConnections, "Quelta共享网络并发额度", "network")                               \
    X(dhtDataTransfer, "Quelta共享网络数据传输", "network")                                      \
    X(dhtCacheLookup, "Quelta共享网络缓存查询", "network")                                       \
    X(dhtProviderDiscovery, "Quelta共享网络资源发现", "network")                                 \
    X(dhtValueSearch, "Quelta共享网络数据搜索", "network")                                       \
    X(p2pFileTransfer, "Quelta共享网络文件传输", "network")                                      \
    X(p2pDataRead, "Quelta共享网络数据读取", "network")                                          \
    X(p2pScheduleSearch, "Quelta共享网络算力搜索", "network")                                    \
    X(p2pPluginInvocation, "Quelta共享网络能力调用", "network")                                  \
    X(p2pRelayTraffic, "Quelta共享网络连接辅助流量", "network")                                  \
    X(relayServiceReward, "有效中继奖励", "network")                                             \
    X(p2pProviderReward, "Quelta共享网络内容提供奖励", "network")                                \
    X(privateSpaceSlot, "私有 Space 槽位", "other")                                              \
    X(loginNodeSlot, "登录节点槽位", "other")                                                    \
    X(spaceMemberSlot, "Space 成员槽位", "other")                                                \
    X(llmChat, "AI 工作台", "ai")                                                                \
    X(llmCoordinator, "Coordinator 多智能体", "ai")                                              \
    X(webSearch, "联网搜索", "ai")                                                               \
    X(translation, "文本翻译", "ai")                                                             \
    X(speechAsr, "语音识别", "speech")                                                           \
    X(speechTts, "语音合成", "speech")                                                           \
    X(voiceAssistant, "语音助手", "speech")                                                      \
    X(meetingRecord, "会议记录", "meeting")                                                      \
    X(meetingSummary, "会议总结", "meeting")                                                     \
    X(voiceProduction, "语音制作", "voice")                                                      \
    X(novelDubbing, "小说配音", "voice")                                                         \
    X(classifier, "文本分类器", "analysis")                                                      \
    X(textAnalysis, "文本分析", "analysis")                                                      \
    X(textEmbedding, "文本向量化", "ai")                                                         \
    X(imageEmbedding, "图片向量化", "ai")                                                        \
    X(rerank, "结果重排", "ai")                                                                  \
    X(diarization, "说话人分离", "speech")
