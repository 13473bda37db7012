// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/SharedFont.h"

namespace kivo::gui {
namespace {

// Both panel fonts come from here: the family plus the type-writer hint and fixed pitch, with the
// size set in pixels rather than points.
QFont courier(int pixelSize, QFont::Weight weight)
{
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont sharedFont() { return courier(12, QFont::Normal); }

QFont bannerFont(bool italic)
{
    // The banner uses the same family at 20 pixels, bold, and italic only when asked.
    QFont font = courier(20, QFont::Bold);
    font.setItalic(italic);
    return font;
}

} // namespace kivo::gui
