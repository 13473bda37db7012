// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing/TimingList.h"

namespace kivo {

// Both slots and count start at the list's full size: 27 for an output list, 50 for an input list.
TimingList::TimingList(Kind listKind)
    : kind(listKind), slots(listKind == Kind::output ? outputSlots : inputSlots),
      count(listKind == Kind::output ? outputSlots : inputSlots)
{
}

int TimingList::shownSettings() const
{
    // An output list read from the ini cache shows 10 settings even when count is 27; a device
    // list or any input list shows count.
    return kind == Kind::output && !fromDevice ? cachedOutputSettings : count;
}

void TimingList::clear()
{
    const std::size_t cleared =
        kind == Kind::output ? static_cast<std::size_t>(count) : slots.size();
    // The size bound keeps an output count above 27 from indexing past the slots.
    for (std::size_t slot = 0; slot < cleared && slot < slots.size(); ++slot)
        slots[slot] = TimingRecord{};
}

} // namespace kivo
