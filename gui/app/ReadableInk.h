// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

namespace kivo::gui {

// The ink a page was drawn with on the light grey of a classic desktop where the window's
// background is light; on a dark theme the same hue, lightened until it stands out as well,
// so a banner never turns into dark blue on dark grey.
QColor readableInk(const QColor& designed, const QPalette& palette);

} // namespace kivo::gui
