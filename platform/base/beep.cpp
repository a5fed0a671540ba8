/*
 * DosBeep checks the frequency, logs the tone under a lock, then plays it through the installed
 * handler or sleeps for its length. The other functions set that handler and copy or empty the
 * log.
 */
#include "platform/base/beep.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/dos.h"

namespace {

std::atomic<void (*)(ULONG, ULONG)> beepHandler{nullptr};

struct BeepLog {
  std::mutex lock;
  std::deque<std::pair<ULONG, ULONG>> tones;  // the last beepLogLimit
};

BeepLog& log() {
  static BeepLog* instance = new BeepLog;  // beeps may come from threads still running at exit
  return *instance;
}

}  // namespace

void dosSetBeepHandler(void (*handler)(ULONG, ULONG)) { beepHandler.store(handler); }

std::vector<std::pair<ULONG, ULONG>> dosBeepLog() {
  BeepLog& l = log();
  std::lock_guard<std::mutex> guard(l.lock);
  return std::vector<std::pair<ULONG, ULONG>>(l.tones.begin(), l.tones.end());
}

void dosClearBeepLog() {
  BeepLog& l = log();
  std::lock_guard<std::mutex> guard(l.lock);
  l.tones.clear();
}

APIRET DosBeep(ULONG frequency, ULONG duration) {
  if (frequency < 37 || frequency > 32767) return ERROR_INVALID_FREQUENCY;
  {
    // This block releases the lock before the tone plays, so a long beep holds up no other
    // thread's log access.
    BeepLog& l = log();
    std::lock_guard<std::mutex> guard(l.lock);
    if (l.tones.size() == beepLogLimit) l.tones.pop_front();
    l.tones.emplace_back(frequency, duration);
  }
  // Loaded once, so the pointer tested is the one called even if another thread swaps it.
  if (auto handler = beepHandler.load()) {
    handler(frequency, duration);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(duration));
  }
  return NO_ERROR;
}
