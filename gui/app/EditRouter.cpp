// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/EditRouter.h"

#include "gui/app/CheckedEdit.h"

#include <algorithm>

namespace kivo::gui {

// Ranges are kept in the order they are registered. Nothing checks for overlap, so an id inside
// two ranges goes to whichever was registered first.
void EditRouter::routeEdits(int firstId, int lastId, Action action)
{
    routes_.push_back({firstId, lastId, std::move(action)});
}

bool EditRouter::editCommitted(CheckedEdit& box)
{
    const int id = box.controlId();
    const auto route = std::find_if(routes_.begin(), routes_.end(), [id](const Route& r) {
        return r.firstId <= id && id <= r.lastId;
    });
    // An id that no range covers yields true, so the box keeps its value. Otherwise the first
    // covering route's action decides.
    return route == routes_.end() || route->action(box);
}

} // namespace kivo::gui
