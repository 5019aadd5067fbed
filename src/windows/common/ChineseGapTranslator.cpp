/*
 * Answers Qt's translation lookups from a small fixed table keyed by context and source text.
 * Anything not in the table gets an empty string, so Qt goes on to the next installed translator.
 */
#include "windows/common/ChineseGapTranslator.h"

#include <array>
#include <cstring>

namespace {

struct Text
{
    const char* context;
    const char* source;
    const char16_t* chinese;
};

// The file dialogs' Type column.
constexpr std::array texts = {
    Text{"QAbstractFileIconProvider", "Folder", u"文件夹"},
    Text{"QAbstractFileIconProvider", "Drive", u"驱动器"},
    Text{"QAbstractFileIconProvider", "Alias", u"快捷方式"},
    Text{"QAbstractFileIconProvider", "Shortcut", u"快捷方式"},
    Text{"QAbstractFileIconProvider", "Unknown", u"未知"},
};

} // namespace

QString ChineseGapTranslator::translate(const char* context, const char* sourceText, const char*,
                                        int) const
{
    if (!context || !sourceText)
        return {};
    for (const Text& text : texts) {
        // Disambiguation and plural count are ignored: a row matches on its exact context and
        // source alone.
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf16(text.chinese);
    }
    return {};
}
