// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/NumericEntry.h"
#include "core/app/PanelContext.h"
#include "core/image/ImageLevels.h"
#include "core/image/ImageWindow.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kivo {

// The picture of the window the Image Controls page adjusts: its levels, freeze and motion
// filter, each sent to the device at once and kept in the window's record, which the buttons'
// captions follow. The page's controls call it and then draw what it holds.
class PictureLevels {
public:
    // A slider sends at most one level command in this time.
    static constexpr int levelSendIntervalMs = 200;

    explicit PictureLevels(PanelContext context);

    int window() const { return window_.number(); }
    LevelDisplay level(Level level) const { return levelDisplay(window_.record(), level); }
    bool motionFilterEnabled() const { return motionFilterApplies(window_.record()); }
    // The freeze and motion buttons say what a click will do to the window.
    std::string freezeCaption() const;
    std::string motionCaption() const;

    // A level's trackbar moved or let go by the operator.
    void levelSliderMoved(Level level, int position);
    void levelSliderReleased(Level level);
    // The text the operator typed into a level's edit committed: the level is sent and stored,
    // or refused. While a bring-up runs every value passes unsent.
    BoxVerdict levelEdited(Level level, const std::string& typed);
    // Sets window `number`'s level from text as the level's edit does; refused with a message
    // when the value is, and without one while the panel is not idle.
    BoxVerdict setLevel(int number, Level level, const std::string& text);
    void restoreDefaults();

    void toggleFreeze();
    void toggleMotionFilter();

private:
    WindowRecord& record(int number) { return window_.record(number); }
    void sendLevel(const std::string& command);
    BoxVerdict enterLevel(int number, Level level, const std::string& typed);
    void restoreLevel(int number, Level level, int position);

    PanelContext c_;
    ImageWindow window_;
    // When a slider last sent a level, and the command it held back since.
    std::optional<std::int64_t> levelSendTick_;
    std::optional<std::string> heldBackLevel_;
};

} // namespace kivo
