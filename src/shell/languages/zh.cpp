// Chinese: every word of the interface in this language, one entry per key.

#include "shell/language_file.h"

namespace mirvola::languages {

namespace {

// clang-format off
constexpr TextRow kTexts[] = {
    // The header (the program's name, the same in every language), captions,
    // buttons and error texts
    {"app_title", "Mirvola"},
    {"language", "语言"},
    {"amount", "金额:"},
    {"value", "数值:"},
    {"from", "从:"},
    {"to", "到:"},
    {"convert", "转换"},
    {"result", "结果:"},
    {"text", "文本:"},
    {"translate", "翻译"},
    {"translation_error", "翻译错误"},
    {"conversion_error", "转换错误"},
    {"error", "错误"},

    // Tab names, by tab key
    {"tab.calculator", "计算器"},
    {"tab.currency", "货币转换器"},
    {"tab.data_size", "数据大小转换器"},
    {"tab.weight", "重量转换器"},
    {"tab.length", "长度转换器"},
    {"tab.volume", "体积转换器"},
    {"tab.time", "时间转换器"},
    {"tab.temperature", "温度转换器"},
    {"tab.speed", "速度转换器"},
    {"tab.translator", "翻译器"},

    // The currency choices when the rate service gives no list: code, " - ", name
    {"currency_fallback.USD", "USD - 美元"},
    {"currency_fallback.EUR", "EUR - 欧元"},
    {"currency_fallback.RUB", "RUB - 俄罗斯卢布"},

    // The translator's line when it found the language itself (%1: its English name)
    {"detected_language", "检测到的语言: %1"},

    // Short tab names, for a narrow window: what a tab is without the word "converter"
    {"tab_short.calculator", "计算器"},
    {"tab_short.currency", "货币"},
    {"tab_short.data_size", "数据大小"},
    {"tab_short.weight", "重量"},
    {"tab_short.length", "长度"},
    {"tab_short.volume", "体积"},
    {"tab_short.time", "时间"},
    {"tab_short.temperature", "温度"},
    {"tab_short.speed", "速度"},
    {"tab_short.translator", "翻译器"},

    // Unit labels of the weight converter, by unit id
    {"unit.weight.milligram", "mg (毫克)"},
    {"unit.weight.gram", "g (克)"},
    {"unit.weight.kilogram", "kg (千克)"},
    {"unit.weight.ton", "t (吨)"},
    {"unit.weight.kiloton", "kt (千吨)"},
    {"unit.weight.megaton", "Mt (兆吨)"},

    // Unit labels of the length converter, by unit id
    {"unit.length.millimetre", "mm (毫米)"},
    {"unit.length.centimetre", "cm (厘米)"},
    {"unit.length.decimetre", "dm (分米)"},
    {"unit.length.metre", "m (米)"},
    {"unit.length.kilometre", "km (千米)"},

    // Unit labels of the volume converter, by unit id
    {"unit.volume.millilitre", "ml (毫升)"},
    {"unit.volume.litre", "l (升)"},
    {"unit.volume.hectolitre", "hl (百升)"},
    {"unit.volume.cubic_metre", "m³ (立方米)"},

    // Unit labels of the time converter, by unit id
    {"unit.time.millisecond", "ms (毫秒)"},
    {"unit.time.second", "s (秒)"},
    {"unit.time.minute", "min (分钟)"},
    {"unit.time.hour", "h (小时)"},
    {"unit.time.day", "d (天)"},
    {"unit.time.week", "week (周)"},
    {"unit.time.month", "month (月)"},
    {"unit.time.year", "year (年)"},

    // Unit labels of the temperature converter, by unit id
    {"unit.temperature.celsius", "°C (摄氏度)"},
    {"unit.temperature.fahrenheit", "°F (华氏度)"},
    {"unit.temperature.kelvin", "K (开尔文)"},

    // Unit labels of the speed converter, by unit id
    {"unit.speed.kilometre_per_hour", "km/h (千米/小时)"},
    {"unit.speed.metre_per_second", "m/s (米/秒)"},
    {"unit.speed.mile_per_hour", "mph (英里/小时)"},
    {"unit.speed.knot", "knots (节)"},

    // Which day's rates a currency result used (%1: the date, YYYY-MM-DD)
    {"rates_date", "汇率日期：%1"},

    // How a word that follows a count changes with it: the rule that picks
    // .one, .few or .many (one_other, zero_one_other, east_slavic, single_form)
    {"plural_rule", "single_form"},

    // Rates older than a few days, with their age (%1: the date, %2: the count
    // of days), in the forms plural_rule picks
    {"rates_age.one", "汇率日期：%1，已过去 %2 天"},
    {"rates_age.few", "汇率日期：%1，已过去 %2 天"},
    {"rates_age.many", "汇率日期：%1，已过去 %2 天"},

    // A tool waiting for its service (%1: why the list could not be loaded)
    {"wait.cancel", "取消"},
    {"wait.asking_rates", "正在查询汇率服务…"},
    {"wait.asking_translation", "正在请求翻译服务…"},
    {"wait.cancelled", "已取消。"},
    {"wait.list_not_loaded", "无法加载完整的货币列表。%1"},
    {"wait.loading_list", "正在加载完整的货币列表…"},

    // Why a request brought no answer (%1: the HTTP status)
    {"failure.no_network", "没有网络连接，或找不到服务的服务器。"},
    {"failure.refused", "服务拒绝或中断了连接。"},
    {"failure.timed_out", "服务未在时限内响应。"},
    {"failure.service_error", "服务返回了错误（HTTP %1）。"},
    {"failure.certificate", "无法验证服务的证书。"},
    {"failure.unreadable", "无法读取服务的响应。"},
    {"failure.rate_limited", "翻译服务正在限制请求次数，请过几分钟再试。"},

    // Why a converter could not convert, under its error text (%1: the bound on
    // a value's length, or the caption of the box without its colon)
    {"reason.value_too_long", "数值最多只能有 %1 个字符。"},
    {"reason.unit_not_listed", "“%1”框中不是列表里的单位。"},

    // Why the calculator did not take a key or text (%1: the character, or the paste limit),
    // and its history's menu item that recalls a line's result
    {"cue.not_a_key", "计算器没有“%1”键"},
    {"cue.percent_needs_a_number", "“%”键只作用于单个数字"},
    {"cue.too_long_to_paste", "文本过长，无法粘贴：超过 %1 个字符"},
    {"cue.nothing_to_paste", "剪贴板中没有文本"},
    {"cue.left_out", "未计算：计算器没有“%1”键；请用 ← 删除到它为止，或用 C 全部清除"},
    {"cue.empty_display", "空"},
    {"cue.space", "空格"},
    {"cue.use_result", "使用此结果"},

    // Spoken names of controls without a caption, by key or object name
    {"spoken.clear", "清除"},
    {"spoken.backspace", "退格"},
    {"spoken.percent", "百分比"},
    {"spoken.divide", "除以"},
    {"spoken.multiply", "乘以"},
    {"spoken.minus", "减"},
    {"spoken.plus", "加"},
    {"spoken.point", "小数点"},
    {"spoken.equals", "等于"},
    {"spoken.calc_display", "计算器显示屏"},
    {"spoken.history_text", "计算历史"},
    {"spoken.trans_output", "译文"},
    {"spoken.ScrollLeftButton", "向上滚动"},
    {"spoken.ScrollRightButton", "向下滚动"},
    {"spoken.swap", "交换“从”和“到”"},

    // The list of keys F1 shows: its title and its lines, by tool under the
    // tool's name, one "keys — what they do" a line
    {"key_list.title", "按键"},
    {"key_list.text", R"(计算器
0–9、. 或 , — 数字和小数点
+ - * / — 运算符；x 即 ×，: 即 ÷
^ — 乘方（××）
% — 百分比
数字后的 e 或 E — 指数：1e3、1.2e-05
Enter、小键盘 Enter 或 = — 计算
Backspace — 删除最后一个键（←）
Esc 或 Delete — 清除（C）
Ctrl+C、Ctrl+V — 复制表达式或选中的历史行；粘贴表达式
方向键、Home、End — 在按键面板的按键间移动；空格键按下该键
在历史行上按 Enter — 从该行的结果继续

转换器
在数值框中按 Enter — 转换
输入数值、选择单位 — 单位转换器立即显示结果
F4 或 Alt+下 — 打开列表
在 ⇅ 上按空格键 — 交换“从”和“到”
Esc — 取消等待汇率服务

翻译器
在文本中按 Ctrl+Enter — 翻译
Tab、Shift+Tab — 离开文本框
Esc — 取消等待翻译

窗口
Ctrl+Tab、Ctrl+Shift+Tab — 下一个或上一个工具
在工具列表中按 上、下、Home、End — 选择工具
在结果上按 Ctrl+C — 复制结果（Ctrl+A 或 Shift+方向键选中）
F1 — 显示此列表；Esc 或 F1 关闭列表)"},
};
// clang-format on

}  // namespace

extern const LanguageFile zh{.code = "zh", .display_name = "中文", .texts = kTexts};

}  // namespace mirvola::languages
