/*
 * Unpacks one string of character pairs into a hash from simplified to traditional, then inverts
 * that hash for the other direction. Each table is built on the first call of its function and
 * shared read-only afterwards; asking for the inverse first builds the forward one as well.
 */
#include "features/document_tools/text/services/script_table.h"

namespace tolvane {

namespace {

// Simplified then traditional, one pair per two characters, pairs separated by a space.
constexpr char16_t kPairs[] =
    u"爱愛 碍礙 暗暗 罢罷 办辦 帮幫 报報 币幣 毕畢 边邊 变變 标標 表錶 别別 宾賓 补補 才纔 参參 仓倉 层層 "
    u"产產 长長 厂廠 场場 车車 称稱 陈陳 齿齒 虫蟲 丑醜 出齣 础礎 处處 传傳 创創 词詞 辞辭 从從 聪聰 窜竄 "
    u"达達 带帶 单單 当當 党黨 导導 灯燈 邓鄧 敌敵 递遞 点點 电電 淀澱 调調 叠疊 东東 动動 独獨 断斷 对對 "
    u"队隊 吨噸 夺奪 儿兒 尔爾 发發 范範 飞飛 费費 坟墳 奋奮 风風 丰豐 凤鳳 肤膚 负負 复復 盖蓋 干幹 赶趕 "
    u"个個 给給 宫宮 关關 观觀 广廣 龟龜 贵貴 国國 过過 还還 汉漢 号號 合閤 红紅 后後 护護 华華 画畫 划劃 "
    u"怀懷 坏壞 欢歡 环環 换換 挥揮 辉輝 回迴 会會 汇匯 获獲 机機 鸡雞 积積 极極 际際 继繼 纪紀 家傢 价價 "
    u"坚堅 间間 简簡 见見 舰艦 将將 奖獎 讲講 酱醬 胶膠 阶階 杰傑 节節 洁潔 尽盡 进進 惊驚 竞競 旧舊 剧劇 "
    u"据據 惧懼 卷捲 决決 觉覺 军軍 开開 垦墾 恳懇 矿礦 况況 亏虧 来來 兰蘭 拦攔 栏欄 览覽 劳勞 乐樂 类類 "
    u"离離 历歷 丽麗 俩倆 连連 联聯 练練 凉涼 两兩 辆輛 疗療 猎獵 临臨 灵靈 刘劉 龙龍 娄婁 录錄 陆陸 虏虜 "
    u"卢盧 炉爐 乱亂 轮輪 论論 罗羅 马馬 买買 卖賣 满滿 贸貿 么麼 没沒 门門 们們 梦夢 弥彌 灭滅 庙廟 面麵 "
    u"亩畝 难難 脑腦 闹鬧 拟擬 酿釀 鸟鳥 聂聶 宁寧 农農 诺諾 欧歐 盘盤 庞龐 喷噴 凭憑 苹蘋 朴樸 齐齊 启啟 "
    u"气氣 迁遷 签籤 钱錢 枪槍 墙牆 强強 桥橋 窍竅 亲親 轻輕 请請 庆慶 穷窮 区區 权權 劝勸 却卻 确確 热熱 "
    u"认認 荣榮 软軟 赛賽 伞傘 丧喪 扫掃 涩澀 杀殺 晒曬 伤傷 烧燒 设設 摄攝 审審 沈瀋 声聲 圣聖 师師 时時 "
    u"实實 识識 适適 势勢 书書 属屬 术術 树樹 双雙 谁誰 顺順 说說 松鬆 苏蘇 虽雖 随隨 岁歲 孙孫 损損 态態 "
    u"谈談 叹嘆 汤湯 逃逃 讨討 题題 体體 条條 听聽 铁鐵 厅廳 头頭 图圖 团團 推推 托託 万萬 网網 为為 围圍 "
    u"卫衛 伪偽 问問 无無 务務 误誤 牺犧 习習 系係 细細 吓嚇 贤賢 咸鹹 显顯 险險 县縣 现現 宪憲 献獻 乡鄉 "
    u"响響 项項 萧蕭 嚣囂 协協 写寫 泻瀉 谢謝 兴興 须須 选選 学學 寻尋 压壓 亚亞 严嚴 颜顏 盐鹽 阳陽 养養 "
    u"样樣 药藥 爷爺 业業 页頁 叶葉 医醫 仪儀 艺藝 忆憶 义義 议議 阴陰 银銀 饮飲 隐隱 应應 营營 拥擁 涌湧 "
    u"佣傭 优優 忧憂 邮郵 犹猶 由由 鱼魚 与與 语語 育育 郁鬱 欲慾 誉譽 渊淵 园園 圆圓 员員 远遠 愿願 约約 "
    u"跃躍 阅閱 云雲 运運 杂雜 灾災 赞贊 脏髒 凿鑿 则則 责責 择擇 贼賊 赠贈 斋齋 占佔 战戰 张張 涨漲 帐帳 "
    u"赵趙 阵陣 针針 镇鎮 争爭 整整 证證 郑鄭 织織 执執 职職 制製 质質 种種 众眾 重重 周週 猪豬 筑築 庄莊 "
    u"装裝 壮壯 状狀 准準 浊濁 资資 综綜 总總 纵縱 组組 钻鑽 ";

}  // namespace

const QHash<char16_t, char16_t>& simplifiedToTraditional()
{
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> pairs;
        // Each pair takes three code units: 爱 at 0, 愛 at 1, a space at 2, and the next pair starts
        // at 3. The string's rows are joined into one literal, so each row has to end with a
        // space, and a character needing two code units would shift all that follow. The final - 1
        // leaves out the terminating zero.
        for (std::size_t i = 0; i + 1 < sizeof kPairs / sizeof kPairs[0] - 1; i += 3) {
            pairs.insert(kPairs[i], kPairs[i + 1]);
        }
        return pairs;
    }();
    return table;
}

const QHash<char16_t, char16_t>& traditionalToSimplified()
{
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> inverse;
        const QHash<char16_t, char16_t>& forward = simplifiedToTraditional();
        for (auto it = forward.cbegin(); it != forward.cend(); ++it) {
            // A traditional character should stand in one pair only: insert() replaces an earlier
            // entry, and the order in which a QHash is walked is unspecified.
            inverse.insert(it.value(), it.key());
        }
        return inverse;
    }();
    return table;
}

}  // namespace tolvane
