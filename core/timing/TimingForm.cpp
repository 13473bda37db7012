// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing/TimingForm.h"

#include "core/app/Prompter.h"
#include "core/link/PanelApp.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Reply.h"
#include "core/timing/SettingEntry.h"
#include "core/timing/TimingList.h"
#include "core/timing/TimingTarget.h"
#include "core/timing/TimingText.h"

#include <cstdint>

namespace kivo {
namespace {

// The offset of the vertical fields in the box order, so vertical + sync is box 7.
constexpr int vertical = timingFieldsPerDirection;

// The record's field behind each box; blank and total are derived, never stored.
constexpr std::array<int TimingRecord::*, timingBoxCount> boxFields{
    &TimingRecord::HFP,   &TimingRecord::HS, &TimingRecord::HBP,  nullptr,
    &TimingRecord::HACT,  nullptr,           &TimingRecord::VFP,  &TimingRecord::VS,
    &TimingRecord::VBP,   nullptr,           &TimingRecord::VACT, nullptr,
    &TimingRecord::HFREQ,
};

// What a committed box may hold. `signal` boxes are checked only where the signal's own
// values may be changed at all.
struct BoxRule {
    // Index in the box order: 0..11 as the calculator numbers them, 12 for the frequency.
    int box;
    int lowest;
    int highest;
    // Set for vertical active and the frequency, the boxes that take input only when
    // signalEditable holds.
    bool signal;
};
constexpr int largestPorch = 512;
constexpr int largestActive = 2048;
// Blank and total boxes have no rule, so check passes them without a range. Horizontal active
// needs at least 200, vertical active at least 150, and the frequency must be 15000..100000.
constexpr std::array<BoxRule, 9> boxRules{{
    {frontPorch, 0, largestPorch, false},
    {sync, 0, largestPorch, false},
    {backPorch, 0, largestPorch, false},
    {active, 200, largestActive, false},
    {vertical + frontPorch, 0, largestPorch, false},
    {vertical + sync, 0, largestPorch, false},
    {vertical + backPorch, 0, largestPorch, false},
    {vertical + active, 150, largestActive, true},
    {frequencyBox, 15000, 100000, true},
}};

// Returns nullptr for a box without a rule.
const BoxRule* ruleFor(int box)
{
    for (const BoxRule& rule : boxRules)
        if (rule.box == box)
            return &rule;
    return nullptr;
}

// Blank and total of one direction from its parts, wide enough for any values a device sends.
struct DirectionSums {
    std::int64_t blank;
    std::int64_t total;
};
// Sums in 64 bits so that adding four int fields cannot overflow.
DirectionSums sums(std::int64_t porch, std::int64_t syncWidth, std::int64_t backPorchWidth,
                   std::int64_t activeSize)
{
    const std::int64_t blankWidth = porch + syncWidth + backPorchWidth;
    return {blankWidth, blankWidth + activeSize};
}

// Values in box order, with blank and total computed. HFP 16, HS 96, HBP 48 and HACT 640 fill
// boxes 3 and 5 with 160 and 800; box 12 is HFREQ.
std::array<std::int64_t, timingBoxCount> boxValues(const TimingRecord& t)
{
    const DirectionSums h = sums(t.HFP, t.HS, t.HBP, t.HACT);
    const DirectionSums v = sums(t.VFP, t.VS, t.VBP, t.VACT);
    return {t.HFP, t.HS,  t.HBP,   h.blank, t.HACT,  h.total, t.VFP,
            t.VS,  t.VBP, v.blank, t.VACT,  v.total, t.HFREQ};
}

// A radio pair shows 1 (positive, interlaced) as its first button.
int firstButtonWhenOne(int value) { return value == 1 ? 0 : 1; }
// The inverse of the mapping above: only the first button gives 1 and any other gives 0, just as
// any value but 1 shows as the second button.
int oneWhenFirstButton(int button) { return button == 0 ? 1 : 0; }
// The sync radio index is SYNC minus 3, so 3..5 wires show as buttons 0..2 and a SYNC below 3 as a
// negative index.
constexpr int fewestSyncWires = 3;

TimingRadios radiosOf(const TimingRecord& t)
{
    return {t.SYNC - fewestSyncWires, firstButtonWhenOne(t.HPOL), firstButtonWhenOne(t.VPOL),
            firstButtonWhenOne(t.IL)};
}

} // namespace

// The form keeps references to kind, target and list, so each must outlive it.
TimingForm::TimingForm(const TimingFormKind& kind, Seams seams, TimingTarget& target,
                       TimingList& list)
    : kind_(kind), s_(seams), target_(target), list_(list)
{
}

void TimingForm::open()
{
    // A copy taken before any change, which cancelChanges shows and sends again.
    initial_ = target_.timing();
    fill();
}

void TimingForm::fill() { show(target_.timing()); }

void TimingForm::show(const TimingRecord& timing)
{
    const auto values = boxValues(timing);
    // Every box is rewritten and marked unmodified, and the radios follow the timing.
    for (std::size_t box = 0; box < boxes_.size(); ++box)
        boxes_[box] = {std::to_string(values[box]), false};
    radios_ = radiosOf(timing);
}

void TimingForm::type(int box, std::string text)
{
    replace(static_cast<std::size_t>(box), std::move(text));
}

void TimingForm::replace(std::size_t box, std::string text)
{
    // Uses at, so a box index past the frequency throws std::out_of_range.
    boxes_.at(box) = {std::move(text), true};
}

bool TimingForm::signalEditable() const { return target_.signalEditable(); }

bool TimingForm::canApply() const { return s_.channel.connected(); }

BoxVerdict TimingForm::check(int box)
{
    TimingBox& edited = boxes_.at(static_cast<std::size_t>(box));
    const BoxVerdict passed{true, {}, edited.text};
    const BoxRule* rule = ruleFor(box);
    // Boxes without a rule, signal boxes while the signal cannot be edited, and empty boxes pass
    // at once, without the sums being worked out again.
    if (!rule || (rule->signal && !signalEditable()) || edited.text.empty())
        return passed;
    // The range is checked only while the app is idle and only for a box changed since the last
    // fill. The previous value is the target's field, the one a refused box is put back to.
    if (s_.app.idle && edited.modified) {
        const int previous = target_.timing().*boxFields[static_cast<std::size_t>(box)];
        const EntryVerdict<int> verdict =
            checkRangedInteger(edited.text, previous, rule->lowest, rule->highest);
        if (!verdict.value) {
            // A box put back is as the device has it; an emptied one waits for a value.
            edited = {verdict.box.text, verdict.box.message.empty()};
            return verdict.box;
        }
        // A value within range marks the app's timing as edited.
        s_.app.timingEdited = true;
    }
    // The frequency box belongs to neither direction, so only boxes 0..11 recompute their
    // direction's sums.
    if (box < timingFieldCount)
        recompute(box / timingFieldsPerDirection);
    return passed;
}

void TimingForm::recompute(int direction)
{
    const auto first = static_cast<std::size_t>(direction * timingFieldsPerDirection);
    std::array<std::int64_t, timingFieldsPerDirection> values{};
    for (std::size_t field = 0; field < values.size(); ++field) {
        const std::string& text = boxes_[first + field].text;
        // Nothing is summed while any of the direction's six boxes is empty, including its blank
        // and total, so the calculator can fill them later.
        if (text.empty())
            return;
        values[field] = readTimingBox(text);
    }
    const DirectionSums sum =
        sums(values[frontPorch], values[sync], values[backPorch], values[active]);
    // A typed blank or total is overwritten by the sums. Parts 16, 96 and 48 with active 640 write
    // 160 and 800, and both boxes then count as modified.
    replace(first + blank, std::to_string(sum.blank));
    replace(first + total, std::to_string(sum.total));
}

std::array<std::string, timingFieldCount> TimingForm::valueTexts() const
{
    // Only the twelve direction boxes are collected; the frequency is read in store.
    std::array<std::string, timingFieldCount> texts;
    for (std::size_t box = 0; box < texts.size(); ++box)
        texts[box] = boxes_[box].text;
    return texts;
}

bool TimingForm::apply()
{
    if (!canApply())
        return false;
    const TimingCalculation calculation = calculateTiming(valueTexts());
    // Derived values go into their boxes even when the calculation stops early, so the operator
    // sees what was worked out.
    for (std::size_t box = 0; box < calculation.derived.size(); ++box)
        if (calculation.derived[box])
            replace(box, std::to_string(calculation.values[box]));
    if (!calculation.complete) {
        s_.prompter.tell(calculation.message);
        return false;
    }
    // An input timing needs a sync radio index of 0..2; a negative one means the device reported
    // none.
    if (kind_.needsSyncMode && (radios_.sync < 0 || radios_.sync > 2)) {
        s_.prompter.tell(std::string(loadString(StringId::noSyncMode)));
        return false;
    }
    // The values are written into the target before sending, because the target's line is what
    // goes out.
    store(calculation.values);
    const Reply reply = s_.channel.sendTextAndCollect(target_.line(), true);
    if (isRefusal(reply.text)) {
        s_.prompter.tell(std::string(loadString(kind_.rejected)));
        return false;
    }
    // Once the device has taken the timing, Delete waits for a new choice in the list. The
    // read-back and fill then show what the device reports, with every box unmodified.
    list_.deleteEnabled = false;
    target_.readBack();
    fill();
    return true;
}

void TimingForm::store(const std::array<int, timingFieldCount>& values)
{
    TimingRecord& timing = target_.timing();
    // Blank and total have no field and are skipped.
    for (std::size_t box = 0; box < values.size(); ++box)
        if (boxFields[box])
            timing.*boxFields[box] = values[box];
    if (kind_.storesSignal) {
        // Only the output form stores the frequency, sync wire count, polarities and interlace
        // from the boxes and radios.
        timing.HFREQ = readTimingBox(boxes_[frequencyBox].text);
        timing.SYNC = radios_.sync + fewestSyncWires;
        timing.HPOL = oneWhenFirstButton(radios_.hpol);
        timing.VPOL = oneWhenFirstButton(radios_.vpol);
        timing.IL = oneWhenFirstButton(radios_.interlaced);
    }
    keepDivisorsNonZero(timing);
}

bool TimingForm::cancelChanges()
{
    // The output's question names no window; the extra number is left unused.
    if (!canApply() ||
        !confirmed(s_.prompter, formatString(kind_.cancelQuestion, target_.window()), true))
        return false;
    // The first timing goes back into the boxes and radios, and apply then recalculates and sends
    // it like an edit.
    show(initial_);
    return apply();
}

void TimingForm::reset()
{
    target_.readBack();
    fill();
}

} // namespace kivo
