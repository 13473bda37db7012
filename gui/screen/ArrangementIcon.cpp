// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/screen/ArrangementIcon.h"

#include "core/screen/CanvasScene.h"

#include <QPainter>

#include <algorithm>

namespace kivo::gui {
namespace {

// The layouts are worked out on an output of this shape and scaled into the icon.
constexpr unsigned pictureWidth = 640;
constexpr unsigned pictureHeight = 480;
constexpr double disabledOpacity = 0.4;

QColor toQt(const Colour& colour) { return QColor(colour.red, colour.green, colour.blue); }

} // namespace

ArrangementIcon::ArrangementIcon(Preset preset, unsigned windowCount)
    : preset_(preset), windowCount_(windowCount)
{
}

void ArrangementIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    // The smaller ratio keeps the whole 4:3 picture inside rect. A 40 by 40 rect gives min(0.0625,
    // 0.083) = 0.0625: a 40 by 30 screen with 10 pixels to spare.
    const double scale = std::min(rect.width() / static_cast<double>(pictureWidth),
                                  rect.height() / static_cast<double>(pictureHeight));
    const QRectF screen(0, 0, pictureWidth * scale, pictureHeight * scale);
    painter->save();
    // Centres the scaled screen in rect, so 10 spare pixels split 5 above and 5 below. The save
    // and restore keep this shift and the opacity off the caller's painter.
    painter->translate(rect.center() - screen.center());
    if (mode == QIcon::Disabled)
        painter->setOpacity(disabledOpacity);
    painter->fillRect(screen, toQt(canvasColours::white));
    // White edges keep overlapping windows apart. A cosmetic pen stays one device pixel wide.
    QPen edge(toQt(canvasColours::white), 1);
    edge.setCosmetic(true);
    painter->setPen(edge);
    const std::vector<Placement> placements =
        presetPlacements(preset_, windowCount_, pictureWidth, pictureHeight);
    // The front window comes first and is drawn last, over the others.
    for (std::size_t k = placements.size(); k-- > 0;) {
        const Placement& p = placements[k];
        const QRectF window(p.left * scale, p.top * scale, p.width * scale, p.height * scale);
        // Only placement 0, the front window, takes the active colour.
        painter->setBrush(toQt(k == 0 ? canvasColours::active : canvasColours::inactive));
        painter->drawRect(window);
    }
    painter->setPen(toQt(canvasColours::black));
    painter->setBrush(Qt::NoBrush);
    // Inset by half a pixel, so the one-pixel border lies on the outermost whole pixels of the
    // screen instead of straddling its edge.
    painter->drawRect(screen.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

QIconEngine* ArrangementIcon::clone() const { return new ArrangementIcon(*this); }

} // namespace kivo::gui
