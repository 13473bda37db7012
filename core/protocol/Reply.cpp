// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/protocol/Reply.h"

#include "core/app/Strings.h"

namespace kivo {

// True for the prompt alone, or for text whose prompt follows a "\n"; "ok" with the prompt
// straight after it is false.
bool endsWithPrompt(std::string_view text)
{
    const std::string_view prompt = loadString(StringId::prompt);
    return text == prompt ||
           (text.ends_with(prompt) && text.substr(0, text.size() - prompt.size()).ends_with('\n'));
}

} // namespace kivo
