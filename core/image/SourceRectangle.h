// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/PanelContext.h"
#include "core/image/AutoRepeat.h"
#include "core/image/ImageWindow.h"
#include "core/image/SourceSteps.h"
#include "core/mirror/WindowReadback.h"

#include <array>
#include <string>

namespace kivo {

class VirtualScreen;

// The part of the input a window shows, as the Image Controls page sets it: which window is
// adjusted, zoom, pan, centring and a typed rectangle, all sent as "wsr", read back and kept in
// the mirror. The page's controls call it and then draw what it holds.
class SourceRectangle {
public:
    // An RGB window's source is refreshed this long after the page comes to the front.
    static constexpr int deferredRefreshMs = 100;

    explicit SourceRectangle(PanelContext context);

    int window() const { return window_.number(); }
    const WindowRecord& windowRecord() const { return window_.record(); }
    unsigned windowCount() const { return window_.count(); }
    std::string windowCaption(int number) const { return window_.caption(number); }

    bool zoomInLimit() const { return zoomInLimit_; }
    ButtonStates buttons() const { return buttonStates(windowRecord(), zoomInLimit_); }
    const std::string& sourceBoxText() const { return sourceBox_; }
    const std::string& fullSourceText() const { return fullSource_; }

    // The page comes to the front. True when an RGB window's refresh must wait for the
    // deferred tick (the device may still be busy with the page that was in front).
    bool activate();
    void deferredRefresh();
    void selectWindow(int number);

    // One click of a zoom or pan button, or one automatic repeat of it.
    void step(ZoomKind kind);
    AutoRepeat& autoRepeat(ZoomKind kind);
    // A beat of a held button's timer: false when the timer is to stop.
    bool repeatTick(ZoomKind kind);
    // The window's whole input as its source.
    void unzoom();
    void centerHorizontally();
    void centerVertically();

    // The text the operator typed into the Source Rectangle box committed; false, after
    // telling the operator why, keeps the focus in the box, which shows the rectangle in force.
    bool sourceTextCommitted(const std::string& typed);
    // Sets window `number`'s source as the box does: left and top inside the input, width and
    // height above 0 and cut at the input's edges. False, after telling the operator why,
    // when the rectangle is refused.
    bool setSourceRectangle(int number, const SourceRequest& request);

    // The window's size on the output as the device last reported it, whether it is on or not.
    void restoreInitialSize(VirtualScreen& screen);

private:
    WindowRecord& record(int number) { return window_.record(number); }
    // The two rectangle boxes from the window's record.
    void showWindowState();
    void refreshRgbSource();
    void readInputSizeBack(int number);
    void readSourceBack(int number);
    void sendSource(int number, const Rect& source);
    // A change of the picture shows it live again.
    void unfreeze(int number);
    void unfreezeWhenIdle(int number);
    void center(Rect (*centered)(const WindowRecord&));
    // After a zoom-in that the device did not follow, the source it had is put back.
    void undoRefusedZoomIn(int number, const Rect& before);

    PanelContext c_;
    ImageWindow window_;
    WindowReadback readback_;
    std::array<AutoRepeat, zoomKindCount> repeats_{};
    bool zoomInLimit_ = false;
    std::string sourceBox_;
    std::string fullSource_;
};

} // namespace kivo
