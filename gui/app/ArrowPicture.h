// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/app/PaintedIcon.h"

namespace kivo::gui {

// The picture on an arrow button: an arrow pointing one way, filled, or hollow and grey for a
// way that goes no further.
class ArrowPicture final : public PaintedIcon {
public:
    enum class Direction { left, right, up, down };

    explicit ArrowPicture(Direction direction, bool hollow = false)
        : direction_(direction), hollow_(hollow)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    Direction direction_;
    bool hollow_;
};

} // namespace kivo::gui
