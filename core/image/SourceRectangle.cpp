// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image/SourceRectangle.h"

#include "core/app/Prompter.h"
#include "core/link/PanelApp.h"
#include "core/mirror/PanelState.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Commands.h"
#include "core/screen/VirtualScreen.h"

#include <algorithm>

namespace kivo {
namespace {

// A zoom-in the device followed leaves the source at most this much above the size asked.
constexpr int shrinkTolerance = 5;

// ZoomKind counts from 1, so in maps to slot 0 and down to slot 5, within the six repeats.
std::size_t slot(ZoomKind kind) { return static_cast<std::size_t>(kind) - 1; }

} // namespace

SourceRectangle::SourceRectangle(PanelContext context)
    : c_(context), window_(context.app, context.state.mirror), readback_(context)
{
}

bool SourceRectangle::activate()
{
    // The limit is cleared even when the panel is busy; a busy panel then returns false and
    // touches nothing else.
    zoomInLimit_ = false;
    if (!c_.app.idle)
        return false;
    window_.makeCurrent();
    // An RGB window's boxes wait for deferredRefresh, which reads its source back from the device.
    if (windowRecord().inputType == InputType::rgb)
        return true;
    showWindowState();
    return false;
}

void SourceRectangle::deferredRefresh()
{
    showWindowState();
    refreshRgbSource();
}

void SourceRectangle::selectWindow(int number)
{
    if (!window_.valid(number))
        return;
    c_.app.currentWindow = number;
    // A zoom-in limit found on the previous window does not carry over.
    zoomInLimit_ = false;
    refreshRgbSource();
    showWindowState();
}

void SourceRectangle::showWindowState()
{
    const WindowRecord& w = windowRecord();
    sourceBox_ = w.sourceText;
    fullSource_ = w.inputSizeText;
}

void SourceRectangle::refreshRgbSource()
{
    const int number = window();
    // Only RGB windows are read back from the device; others show their record as it stands.
    if (record(number).inputType == InputType::rgb) {
        readInputSizeBack(number);
        readSourceBack(number);
    }
    sourceBox_ = record(number).sourceText;
    fullSource_ = record(number).inputSizeText;
}

void SourceRectangle::readInputSizeBack(int number)
{
    readback_.readInputSize(number);
    // An RGB input's size comes from its timing, which sets only the size itself.
    WindowRecord& w = record(number);
    w.setInputSize(w.inputWidth, w.inputHeight);
}

void SourceRectangle::readSourceBack(int number)
{
    // The box follows the record's source text after the query.
    readback_.readWindowRect(&commands::windowSourceQuery, number);
    sourceBox_ = record(number).sourceText;
}

void SourceRectangle::sendSource(int number, const Rect& source)
{
    WindowRecord& w = record(number);
    // Rectangle, width and height are updated together before the command goes out, so
    // buttonStates and stepSource see the new source even before any readback.
    w.sourceRect = source;
    w.sourceWidth = source.width();
    w.sourceHeight = source.height();
    // Until the device says otherwise, the source is what was sent.
    w.sourceText = formatString(StringId::sourceRectFormat, source.left, source.top, source.width(),
                                source.height());
    c_.channel.sendTextAndCollect(
        commands::source(number, source.left, source.top, source.width(), source.height()), false);
}

void SourceRectangle::unfreeze(int number) { record(number).frozen = false; }

void SourceRectangle::unfreezeWhenIdle(int number)
{
    // Steps, centring and unzoom unfreeze only when idle; setSourceRectangle unfreezes regardless.
    if (c_.app.idle)
        unfreeze(number);
}

AutoRepeat& SourceRectangle::autoRepeat(ZoomKind kind) { return repeats_.at(slot(kind)); }

bool SourceRectangle::repeatTick(ZoomKind kind)
{
    // A beat that does not fire leaves the source alone.
    if (!autoRepeat(kind).tick())
        return false;
    step(kind);
    return true;
}

void SourceRectangle::step(ZoomKind kind)
{
    // The adjusted window becomes current so every repeat of a held button works on the same
    // window.
    const int number = window_.makeCurrent();
    WindowRecord& w = record(number);
    // Kept so an RGB zoom-in the device did not follow can be put back.
    const Rect before = w.sourceRect;
    const std::optional<SourceStep> next = stepSource(w, kind);
    // A pan blocked at an edge sends nothing and keeps the limit flag as it was.
    if (!next)
        return;
    if (kind == ZoomKind::out)
        zoomInLimit_ = false;
    if (next->reachedZoomInLimit)
        zoomInLimit_ = true;
    unfreezeWhenIdle(number);
    sendSource(number, next->source);
    // This readback is what undoRefusedZoomIn compares with the source from before the step.
    readSourceBack(number);
    if (kind == ZoomKind::in && w.inputType == InputType::rgb)
        undoRefusedZoomIn(number, before);
}

void SourceRectangle::undoRefusedZoomIn(int number, const Rect& before)
{
    WindowRecord& w = record(number);
    // A zoom-in shrinks each axis by twice its step; with a width of 640 and a step of 16 the
    // read-back width must be at most 613 (640 + 5 - 32), or the step counts as refused.
    const bool shrunk = before.width() + shrinkTolerance >= w.sourceWidth + 2 * w.zoomStepX &&
                        before.height() + shrinkTolerance >= w.sourceHeight + 2 * w.zoomStepY;
    if (shrunk)
        return;
    // The old source goes back, further zoom-in is blocked, a held zoom-in stops, and the operator
    // is told the smallest size.
    sendSource(number, before);
    readSourceBack(number);
    zoomInLimit_ = true;
    autoRepeat(ZoomKind::in).stop();
    c_.prompter.tell(formatString(StringId::minimumSourceSize, before.width(), before.height()));
}

void SourceRectangle::unzoom()
{
    const int number = window();
    unfreezeWhenIdle(number);
    // The input size and source are read back first so the full-input rectangle uses the device's
    // current size.
    readInputSizeBack(number);
    readSourceBack(number);
    const WindowRecord& w = record(number);
    // Starts at 0, 0 rather than at the window's minimum left and top.
    sendSource(number, {0, 0, w.inputWidth, w.inputHeight});
    readSourceBack(number);
    // The full-source box is refreshed too, since the input size may just have changed.
    fullSource_ = w.inputSizeText;
    zoomInLimit_ = false;
}

void SourceRectangle::center(Rect (*centered)(const WindowRecord&))
{
    const int number = window();
    unfreezeWhenIdle(number);
    sendSource(number, centered(record(number)));
    readSourceBack(number);
}

void SourceRectangle::centerHorizontally() { center(centeredHorizontally); }

void SourceRectangle::centerVertically() { center(centeredVertically); }

bool SourceRectangle::sourceTextCommitted(const std::string& typed)
{
    // While the panel is not idle the typed text passes without being parsed or sent.
    if (!c_.app.idle)
        return true;
    const std::optional<SourceRequest> request = parseSourceText(typed);
    if (!request)
        c_.prompter.tell(std::string(loadString(StringId::needFourSourceValues)));
    // Short-circuits, so setSourceRectangle runs only for a parsed request; either failure has
    // already told the operator why.
    if (!request || !setSourceRectangle(window(), *request)) {
        // The box shows the rectangle in force, not the one the device never got.
        const Rect& source = windowRecord().sourceRect;
        sourceBox_ = formatString(StringId::sourceRectFormat, source.left, source.top,
                                  source.width(), source.height());
        return false;
    }
    return true;
}

bool SourceRectangle::setSourceRectangle(int number, const SourceRequest& request)
{
    // An invalid window is refused without a message.
    if (!window_.valid(number))
        return false;
    const WindowRecord& w = record(number);
    // Checked before the cut, which could not take a left or top outside the input.
    if (request.left < w.sourceMinLeft || request.top < w.sourceMinTop ||
        request.left >= w.inputWidth || request.top >= w.inputHeight || request.width <= 0 ||
        request.height <= 0) {
        c_.prompter.tell(formatString(StringId::sourceOutsideInput, w.inputWidth, w.inputHeight));
        return false;
    }
    // Width and height are cut at the input's far edges: on a 1024 by 768 input, 1000 0 100 50
    // becomes 1000 0 24 50 and is sent as the rectangle 1000, 0, 1024, 50.
    const int width = std::min(request.width, w.inputWidth - request.left);
    const int height = std::min(request.height, w.inputHeight - request.top);
    sendSource(number, {request.left, request.top, request.left + width, request.top + height});
    readSourceBack(number);
    // The box shows the rectangle as cut, not the one read back.
    sourceBox_ = formatString(StringId::sourceRectFormat, request.left, request.top, width, height);
    // Unfreezes whether or not the panel is idle.
    unfreeze(number);
    return true;
}

void SourceRectangle::restoreInitialSize(VirtualScreen& screen)
{
    screen.restoreInitialSize(window());
}

} // namespace kivo
