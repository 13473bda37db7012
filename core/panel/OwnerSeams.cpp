// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panel/OwnerSeams.h"

#include "core/app/FrontThread.h"
#include "core/panel/RequestRunner.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace kivo {
namespace {

// How often a request waiting for an answer looks whether the front end is going away.
constexpr std::chrono::milliseconds abandonCheck(50);

// What a box that is never answered counts as: the choice that changes nothing.
Prompter::Answer declinedAnswer(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::ok:
        return Prompter::Answer::ok;
    case Prompter::Buttons::okCancel:
        return Prompter::Answer::cancel;
    case Prompter::Buttons::yesNo:
        return Prompter::Answer::no;
    }
    return Prompter::Answer::cancel;
}

// Where an answer given on the front end's thread meets the request waiting for it; shared,
// so an answer that comes after the request stopped waiting lands somewhere alive.
struct AnswerSlot {
    std::mutex mutex;
    std::condition_variable given;
    std::optional<Prompter::Answer> answer;
};

} // namespace

OwnerSeams::OwnerSeams(Front front, const RequestRunner& runner, FrontThread& thread)
    : front_(front), runner_(runner), thread_(thread)
{
}

bool OwnerSeams::shiftHeld() const
{
    if (!runner_.onOwnerThread())
        return front_.keys.shiftHeld();
    refreshHeldKeys();
    return held_->shift;
}

bool OwnerSeams::altHeld() const
{
    if (!runner_.onOwnerThread())
        return front_.keys.altHeld();
    refreshHeldKeys();
    return held_->alt;
}

void OwnerSeams::refreshHeldKeys() const
{
    // One look at a time is enough: the keys are read far more often than they change.
    if (held_->asked.exchange(true))
        return;
    thread_.post([held = held_, &keys = front_.keys] {
        held->shift = keys.shiftHeld();
        held->alt = keys.altHeld();
        held->asked = false;
    });
}

Prompter::Answer OwnerSeams::ask(const std::string& text, Buttons buttons, Icon icon,
                                 const std::string& title)
{
    if (!runner_.onOwnerThread())
        return front_.prompter.ask(text, buttons, icon, title);
    return askOnFront(
        [=, &prompter = front_.prompter] { return prompter.ask(text, buttons, icon, title); },
        declinedAnswer(buttons));
}

Prompter::Answer OwnerSeams::askDefaultNo(const std::string& text, Icon icon,
                                          const std::string& title)
{
    if (!runner_.onOwnerThread())
        return front_.prompter.askDefaultNo(text, icon, title);
    return askOnFront(
        [=, &prompter = front_.prompter] { return prompter.askDefaultNo(text, icon, title); },
        Answer::no);
}

Prompter::Answer OwnerSeams::askOnFront(const std::function<Answer()>& question, Answer declined)
{
    const auto slot = std::make_shared<AnswerSlot>();
    thread_.post([slot, question, &busy = front_.busy] {
        // The window holds the operator's input while the request runs; the answer is input.
        busy.holdInput(false);
        const Answer answer = question();
        busy.holdInput(true);
        const std::lock_guard lock(slot->mutex);
        slot->answer = answer;
        slot->given.notify_one();
    });
    std::unique_lock lock(slot->mutex);
    while (!slot->answer) {
        if (abandoned_)
            return declined;
        slot->given.wait_for(lock, abandonCheck);
    }
    return *slot->answer;
}

void OwnerSeams::endProcess(int exitCode)
{
    if (!runner_.onOwnerThread())
        front_.processExit.endProcess(exitCode);
    throw EndOfProcess{exitCode};
}

bool OwnerSeams::abortRequested() const { return abandoned_ || front_.busy.abortRequested(); }

} // namespace kivo
