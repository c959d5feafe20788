#pragma once
// The help window's section on the glyph list's four firmware entries: it follows the classic topics,
// which keep their keys and texts; its own keys are four characters long, so the classic key rule
// (TopicOfKey) never names them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "help_topics.h"

namespace tavelin {

// clang-format off
inline constexpr std::array<HelpNode, 5> kFirmwareHelpNodes{{
    {"Main5", "Main", "固件取模", HelpIcon::OpenBook},
    {"FW01", "Main5", "复制为C数组", HelpIcon::Page},
    {"FW02", "Main5", "导出固件字模表", HelpIcon::Page},
    {"FW03", "Main5", "校验字模", HelpIcon::Page},
    {"FW04", "Main5", "显示效果预览", HelpIcon::Page},
}};
// clang-format on

// The text of a firmware node (its title first, CR LF line ends); nothing for other keys.
std::optional<std::string> FirmwareHelpTopic(std::string_view key);

} // namespace tavelin
