#pragma once
// The content of the help window: its topic tree, the 17 topic texts and the start text.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavelin {

enum class HelpIcon { ClosedBook = 1, OpenBook = 2, Page = 3 };

struct HelpNode {
    std::string_view key;
    std::string_view parentKey; // empty for the root
    std::string_view text;
    HelpIcon icon;
};

// The tree in the order its nodes are added; a parent always comes before its children.
// clang-format off
inline constexpr std::array<HelpNode, 22> kHelpNodes{{
    {"Main", "", "程序帮助", HelpIcon::ClosedBook},
    {"Main1", "Main", "简  介", HelpIcon::OpenBook},
    {"Main4", "Main", "名  词", HelpIcon::OpenBook},
    {"Main2", "Main", "功  能", HelpIcon::OpenBook},
    {"Main3", "Main", "帮  助", HelpIcon::OpenBook},
    {"K02", "Main1", "程 序 简 介", HelpIcon::Page},
    {"K03", "Main4", "横 排 → →", HelpIcon::Page},
    {"K04", "Main4", "下上列排↑↑", HelpIcon::Page},
    {"K05", "Main4", "上下列排↓↓", HelpIcon::Page},
    {"K06", "Main4", "下半列排↑↘", HelpIcon::Page},
    {"K07", "Main4", "上半列排↓↗", HelpIcon::Page},
    {"K08", "Main4", "12*12变16*16", HelpIcon::Page},
    {"K09", "Main2", "导出汉字点阵", HelpIcon::Page},
    {"K10", "Main2", "删除汉字点阵", HelpIcon::Page},
    {"K11", "Main2", "复制汉字点阵", HelpIcon::Page},
    {"K12", "Main2", "点阵图显示字符", HelpIcon::Page},
    {"K13", "Main2", "点阵图有无背景字符", HelpIcon::Page},
    {"K14", "Main2", "点阵图字符颜色", HelpIcon::Page},
    {"K15", "Main2", "点阵图背景颜色", HelpIcon::Page},
    {"K16", "Main2", "设计12*12变16*16方案", HelpIcon::Page},
    {"K17", "Main3", "技 术 支 持", HelpIcon::Page},
    {"K18", "Main3", "新 增 功 能", HelpIcon::Page},
}};
// clang-format on

inline constexpr int kHelpTopicCount = 17;

// The topic a node's key shows: keys of exactly three characters name it from their second
// character on, one more than the topic ("K02" shows topic 1). Other keys show nothing.
std::optional<int> TopicOfKey(std::string_view key);

// Topic 1..17, lines ending with CR LF.
const std::string &HelpTopic(int topic);

// What the text pane shows before a topic is chosen: one line about the maker.
const std::string &HelpStartText();

} // namespace tavelin
