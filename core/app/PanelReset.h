// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kivo {

// The panel's reset as the pages that start one see it: a fresh bring-up, or the state of a
// panel without a link.
class PanelReset {
public:
    virtual ~PanelReset() = default;

    // `echoQuery` is true at start-up: the device's echo state is asked and given back at exit.
    virtual void reset(bool echoQuery) = 0;
    virtual void noConnection() = 0;
    // Whether the last bring-up read the device's answers.
    virtual bool deviceUnderstood() const = 0;
};

} // namespace kivo
