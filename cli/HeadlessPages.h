// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/PanelPages.h"
#include "core/app/ProgressSink.h"

#include <string>

namespace kivo::cli {

// The pages of a panel without a window: only progress shows, on stderr when that is a
// terminal.
class HeadlessPages final : public PanelPages, public ProgressSink {
public:
    explicit HeadlessPages(bool showProgress);

    void stepProgress() override;
    void setProgressPosition(int position) override;
    void setProgressStep(int step) override { step_ = step; }
    void showProgressText(const std::string& text) override;

    // Clears the progress line before the report is printed.
    void finishProgress();

private:
    void drawProgress();

    bool showProgress_;
    int position_ = 0;
    int step_ = 7;
    std::string text_;
};

} // namespace kivo::cli
