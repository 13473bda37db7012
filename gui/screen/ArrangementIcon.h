// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/app/PaintedIcon.h"

#include "core/screen/PresetArrangements.h"

namespace kivo::gui {

// The picture on an Arrange button: where the preset puts each of the device's windows, the
// front one in the canvas's active colour.
class ArrangementIcon final : public PaintedIcon {
public:
    ArrangementIcon(Preset preset, unsigned windowCount);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    Preset preset_;
    unsigned windowCount_;
};

} // namespace kivo::gui
