// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/ArrowPicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTransform>

namespace kivo::gui {
namespace {

// Which way the arrow points, as the degrees it is turned from pointing right.
int rotationOf(ArrowPicture::Direction direction)
{
    // Qt turns clockwise on a screen whose y axis points down, so 90 degrees points the arrow down
    // and 270 up.
    switch (direction) {
    case ArrowPicture::Direction::left:
        return 180;
    case ArrowPicture::Direction::up:
        return 270;
    case ArrowPicture::Direction::down:
        return 90;
    case ArrowPicture::Direction::right:
        break;
    }
    return 0;
}

// An arrow pointing right in a unit square centred on the origin: a shaft and a head.
QPainterPath rightArrow()
{
    // The outline spans x from -0.40 to 0.42 and y from -0.34 to 0.34, inside the unit square; the
    // shaft is 0.24 high.
    QPainterPath path;
    path.moveTo(-0.40, -0.12);
    path.lineTo(0.02, -0.12);
    path.lineTo(0.02, -0.34);
    path.lineTo(0.42, 0.0);
    path.lineTo(0.02, 0.34);
    path.lineTo(0.02, 0.12);
    path.lineTo(-0.40, 0.12);
    path.closeSubpath();
    return path;
}

} // namespace

void ArrowPicture::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    const QPalette palette = QGuiApplication::palette();
    // A hollow arrow is grey even when the button is enabled.
    const bool grey = hollow_ || mode == QIcon::Disabled;
    const QColor ink = grey ? palette.color(QPalette::Disabled, QPalette::WindowText)
                            : palette.color(QPalette::Active, QPalette::WindowText);
    // The smaller side keeps the arrow's proportions in a rect that is not square.
    const qreal side = qMin(rect.width(), rect.height());
    QTransform transform;
    // A QTransform applies these steps to the path in reverse order: it rotates about the origin,
    // then scales to the side, then moves to the rect's centre.
    transform.translate(rect.center().x() + 0.5, rect.center().y() + 0.5);
    transform.scale(side, side);
    transform.rotate(rotationOf(direction_));
    const QPainterPath arrow = transform.map(rightArrow());

    // save and restore leave the caller's pen, brush and render hints as they were.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The outline grows with the icon and is never thinner than one pixel: a 32-pixel side gives a
    // 2-pixel pen.
    painter->setPen(QPen(ink, qMax<qreal>(1.0, side / 16)));
    painter->setBrush(hollow_ ? Qt::NoBrush : QBrush(ink));
    painter->drawPath(arrow);
    painter->restore();
}

// The copy keeps the direction and the hollow flag.
QIconEngine* ArrowPicture::clone() const { return new ArrowPicture(*this); }

} // namespace kivo::gui
