// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/PanelPages.h"

#include <string>
#include <vector>

namespace kivo::test {

// Records what the routines asked of the pages.
class RecordingPages final : public PanelPages {
public:
    void showPage(Page page) override { pages.push_back(page); }
    void showAbortHint(const std::string& text) override { abortHint = text; }
    void mirrorChanged(MirrorPart part) override { changes.push_back(part); }

    std::vector<Page> pages;
    std::string abortHint;
    std::vector<MirrorPart> changes;
};

} // namespace kivo::test
