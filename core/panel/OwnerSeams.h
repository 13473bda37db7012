// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/BusyHandler.h"
#include "core/app/KeyState.h"
#include "core/app/ProcessExit.h"
#include "core/app/Prompter.h"

#include <atomic>
#include <functional>
#include <memory>

namespace kivo {

class FrontThread;
class RequestRunner;

// The front end's keyboard, message boxes, way out and busy handling as the line's owner uses
// them. Called from the front end's own thread, each goes straight through. Called inside a
// request on the owner's thread: a question waits there for the operator's answer on the
// front end's thread, the keys read are those the front end saw a moment ago, and the way out
// unwinds the request instead of ending the process under the front end's feet.
class OwnerSeams final : public KeyState, public Prompter, public ProcessExit, public BusyHandler {
public:
    struct Front {
        KeyState& keys;
        Prompter& prompter;
        ProcessExit& processExit;
        BusyHandler& busy;
    };

    OwnerSeams(Front front, const RequestRunner& runner, FrontThread& thread);

    bool shiftHeld() const override;
    bool altHeld() const override;

    Answer ask(const std::string& text, Buttons buttons, Icon icon,
               const std::string& title) override;
    Answer askDefaultNo(const std::string& text, Icon icon, const std::string& title) override;

    [[noreturn]] void endProcess(int exitCode) override;

    void whileBusy() override { front_.busy.whileBusy(); }
    bool abortRequested() const override;

    // The front end is going away: the request under way stops at its next read, and a
    // question it waits on is taken as declined.
    void abandon() { abandoned_ = true; }

private:
    struct HeldKeys {
        std::atomic<bool> shift = false;
        std::atomic<bool> alt = false;
        std::atomic<bool> asked = false;
    };

    // On the owner's thread: asks the front end's thread to look at the keys again.
    void refreshHeldKeys() const;
    Answer askOnFront(const std::function<Answer()>& question, Answer declined);

    Front front_;
    const RequestRunner& runner_;
    FrontThread& thread_;
    std::shared_ptr<HeldKeys> held_ = std::make_shared<HeldKeys>();
    std::atomic<bool> abandoned_ = false;
};

} // namespace kivo
