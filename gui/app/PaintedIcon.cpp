// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/PaintedIcon.h"

#include <QPainter>
#include <QPixmap>

namespace kivo::gui {

QPixmap PaintedIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The picture starts transparent, so anything the subclass's paint leaves untouched shows the
    // button beneath.
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return picture;
}

} // namespace kivo::gui
