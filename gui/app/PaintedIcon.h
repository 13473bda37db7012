// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIconEngine>

namespace kivo::gui {

// A button picture painted for whatever size and pixel ratio the button asks, so it stays sharp
// on every screen: a subclass paints, and its pixmaps come from that painting.
class PaintedIcon : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
};

} // namespace kivo::gui
