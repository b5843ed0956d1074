/*
 * Holds the phrase readings that PinyinConverter copies into its hash when it is constructed,
 * where they take precedence over the readings of single characters.
 */
#include "features/document_tools/text/services/pinyin_phrases.h"

namespace tolvane {

// Keys must be in simplified script, because the converter folds the text before it looks a phrase
// up, and at least two characters long, because its search starts at that length. A key listed
// twice would keep the later reading.
const QList<QPair<QString, QString>>& pinyinPhrases()
{
    // Write one syllable per character, parted by exactly one space: the converter splits on each
    // space, so a double one would add an empty syllable. A neutral syllable carries no mark, as
    // in "jué de", which becomes "jue2 de5" with numbers. A new two-character phrase that begins a
    // longer one would hide the longer one.
    static const QList<QPair<QString, QString>> phrases = {
        {QStringLiteral("银行"), QStringLiteral("yín háng")},   {QStringLiteral("行长"), QStringLiteral("háng zhǎng")}, {QStringLiteral("行业"), QStringLiteral("háng yè")},
        {QStringLiteral("重庆"), QStringLiteral("chóng qìng")}, {QStringLiteral("重复"), QStringLiteral("chóng fù")},   {QStringLiteral("重新"), QStringLiteral("chóng xīn")},
        {QStringLiteral("长大"), QStringLiteral("zhǎng dà")},   {QStringLiteral("成长"), QStringLiteral("chéng zhǎng")}, {QStringLiteral("校长"), QStringLiteral("xiào zhǎng")},
        {QStringLiteral("音乐"), QStringLiteral("yīn yuè")},    {QStringLiteral("乐器"), QStringLiteral("yuè qì")},     {QStringLiteral("还是"), QStringLiteral("hái shì")},
        {QStringLiteral("还有"), QStringLiteral("hái yǒu")},    {QStringLiteral("还要"), QStringLiteral("hái yào")},    {QStringLiteral("觉得"), QStringLiteral("jué de")},
        {QStringLiteral("睡觉"), QStringLiteral("shuì jiào")},  {QStringLiteral("数据"), QStringLiteral("shù jù")},     {QStringLiteral("数学"), QStringLiteral("shù xué")},
        {QStringLiteral("目的"), QStringLiteral("mù dì")},      {QStringLiteral("的确"), QStringLiteral("dí què")},     {QStringLiteral("了解"), QStringLiteral("liǎo jiě")},
        {QStringLiteral("因为"), QStringLiteral("yīn wèi")},    {QStringLiteral("为了"), QStringLiteral("wèi le")},     {QStringLiteral("便宜"), QStringLiteral("pián yi")},
        {QStringLiteral("调查"), QStringLiteral("diào chá")},   {QStringLiteral("空调"), QStringLiteral("kōng tiáo")},  {QStringLiteral("参差"), QStringLiteral("cēn cī")},
        {QStringLiteral("人参"), QStringLiteral("rén shēn")},   {QStringLiteral("朝代"), QStringLiteral("cháo dài")},   {QStringLiteral("头发"), QStringLiteral("tóu fa")},
        {QStringLiteral("理发"), QStringLiteral("lǐ fà")},      {QStringLiteral("厦门"), QStringLiteral("xià mén")},    {QStringLiteral("会计"), QStringLiteral("kuài jì")},
        {QStringLiteral("角色"), QStringLiteral("jué sè")},     {QStringLiteral("差不多"), QStringLiteral("chà bu duō")}, {QStringLiteral("地方"), QStringLiteral("dì fang")},
    };
    return phrases;
}

}  // namespace tolvane
