// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/NumericEntry.h"

class QLineEdit;

namespace kivo {
class Prompter;
} // namespace kivo

namespace kivo::gui {

// Shows in its box what a check made of a typed value: a refusal's message goes to the
// operator first; the box then holds the verdict's text, and after a refusal with a message
// it has the focus, its text selected to be typed over. Returns whether the value was taken.
bool showVerdict(QLineEdit& box, const BoxVerdict& verdict, Prompter& prompter);

} // namespace kivo::gui
