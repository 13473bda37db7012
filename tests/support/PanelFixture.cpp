// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PanelFixture.h"

namespace kivo::test {

// The app owns the forwarding link and may drop it, while scriptedLink stays with the fixture for
// wire().
PanelFixture::PanelFixture() { app.serialHandle = std::make_unique<ForwardingLink>(scriptedLink); }

} // namespace kivo::test
