// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeadlessPages.h"

#include <algorithm>
#include <cstdio>

namespace kivo::cli {

HeadlessPages::HeadlessPages(bool showProgress) : showProgress_(showProgress) {}

void HeadlessPages::stepProgress()
{
    // The position is capped at 100: with the default step of 7, a position of 98 becomes 100, not
    // 105.
    position_ = std::min(position_ + step_, 100);
    drawProgress();
}

void HeadlessPages::setProgressPosition(int position)
{
    position_ = std::clamp(position, 0, 100);
    drawProgress();
}

void HeadlessPages::showProgressText(const std::string& text)
{
    text_ = text;
    drawProgress();
}

void HeadlessPages::drawProgress()
{
    // "\r" and the ESC [K erase return to the start of the line and clear it, so each draw
    // overwrites the last.
    if (showProgress_)
        std::fprintf(stderr, "\r\033[K%3d%%  %s", position_, text_.c_str());
}

void HeadlessPages::finishProgress()
{
    if (showProgress_)
        std::fprintf(stderr, "\r\033[K");
}

} // namespace kivo::cli
