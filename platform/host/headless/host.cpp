// The headless host: the desktop lives only in memory. Input comes from the test driver's
// queue, frames are counted and their overlays kept, beeps are logged and do not wait.
#include "platform/host/headless/desk.h"

#include "platform/host/present_rects.h"

#include <chrono>

namespace headless {

Desk& desk() {
  static auto* instance = new Desk;  // never destroyed (window/state.h)
  return *instance;
}

void inject(Input input) {
  Desk& d = desk();
  {
    std::lock_guard<std::mutex> guard(d.lock);
    d.input.push_back(std::move(input));
  }
  d.inputArrived.notify_all();
}

namespace {

// Hands one event to the sink; the overloads pick it out of the variant.
struct Delivery {
  HostSink& sink;
  void operator()(const HostKeyEvent& event) const { sink.key(event); }
  void operator()(const HostMouseEvent& event) const { sink.mouse(event); }
  void operator()(const Resize& size) const { sink.desktopResized(size.cx, size.cy); }
  void operator()(const Close&) const { sink.closeRequested(); }
};

class HeadlessHost final : public Host {
 public:
  bool open(const HostSystemCalls& system, LONG& desktopCx, LONG& desktopCy) override {
    std::lock_guard<std::mutex> guard(desk().lock);
    desktopCx = desk().desktopCx;
    desktopCy = desk().desktopCy;
    desk().system = system;
    desk().systemStarted.notify_all();
    return true;
  }

  void close() override {}

  void pump(HostSink& sink, int timeoutMs) override {
    Desk& d = desk();
    std::unique_lock<std::mutex> guard(d.lock);
    const auto due = [&d] { return !d.input.empty() || d.woken; };
    d.pumping = true;
    if (timeoutMs < 0)
      d.inputArrived.wait(guard, due);
    else if (timeoutMs > 0)
      d.inputArrived.wait_for(guard, std::chrono::milliseconds(timeoutMs), due);
    d.pumping = false;
    d.woken = false;
    // One at a time and without the lock, so that the driver may inject while the sink works;
    // what is queued by then goes out in this pump too, in order.
    while (!d.input.empty()) {
      Input next = std::move(d.input.front());
      d.input.pop_front();
      d.handingOver = true;
      guard.unlock();
      std::visit(Delivery{sink}, next);
      guard.lock();
      d.handingOver = false;
    }
  }

  void wake() override {
    Desk& d = desk();
    {
      std::lock_guard<std::mutex> guard(d.lock);
      d.woken = true;
    }
    d.inputArrived.notify_all();
  }

  // What would be moved and copied is only written down, and handed to the driver at present()
  // (the framebuffer is locked here; the desk's lock is taken only without it). The screen it
  // stands for moves pixels itself, as the real window does on X11.
  void takeFrame(const HostFrame& frame, const HostOverlays& shown) override {
    const std::vector<RECTL> copied = host::rectsAfterCopies(frame, shownBefore, shown);
    taken.insert(taken.end(), copied.begin(), copied.end());
    takenCopies.insert(takenCopies.end(), frame.copies, frame.copies + frame.copyCount);
    shownBefore = shown;
    shownBefore.pointerImage = nullptr;  // not kept past the call
    Overlays& kept = takenOverlays;
    kept.cursorVisible = shown.cursorVisible;
    kept.cursorFlash = shown.cursorFlash;
    kept.cursorX = shown.cursorX;
    kept.cursorY = shown.cursorY;
    kept.cursorCx = shown.cursorCx;
    kept.cursorCy = shown.cursorCy;
    kept.pointerHidden = shown.pointerHidden;
    kept.pointerImage.clear();
    if (shown.pointerImage && shown.pointerCx > 0 && shown.pointerCy > 0)
      kept.pointerImage.assign(shown.pointerImage,
                               shown.pointerImage + static_cast<size_t>(shown.pointerCx) * shown.pointerCy);
    kept.pointerCx = shown.pointerCx;
    kept.pointerCy = shown.pointerCy;
    kept.pointerHotX = shown.pointerHotX;
    kept.pointerHotY = shown.pointerHotY;
  }

  void present() override {
    std::lock_guard<std::mutex> guard(desk().lock);
    desk().overlays = takenOverlays;
    ++desk().presents;
    desk().presented.insert(desk().presented.end(), taken.begin(), taken.end());
    desk().presentedCopies.insert(desk().presentedCopies.end(), takenCopies.begin(), takenCopies.end());
    taken.clear();
    takenCopies.clear();
  }

  bool wantsWholeFrame() override { return false; }

  // Tests must stay fast: the tone is only written down.
  void beep(ULONG frequency, ULONG durationMs) override {
    std::lock_guard<std::mutex> guard(desk().lock);
    desk().beeps.push_back(Beep{frequency, durationMs});
  }

  void setClipboardText(const std::string& utf8) override {
    std::lock_guard<std::mutex> guard(desk().lock);
    desk().clipboard = utf8;
  }

  std::string clipboardText() override {
    std::lock_guard<std::mutex> guard(desk().lock);
    return desk().clipboard;
  }

 private:
  HostOverlays shownBefore;  // the cursor of the last present
  std::vector<RECTL> taken;  // since the last present
  std::vector<HostCopy> takenCopies;
  Overlays takenOverlays;
};

}  // namespace

}  // namespace headless

std::unique_ptr<Host> createHost() { return std::make_unique<headless::HeadlessHost>(); }
