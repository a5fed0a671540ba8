// DosCreateThread, DosKillThread and DosSleep. A C++ thread cannot be stopped from outside,
// so a kill is a request the thread honours at its next check; while the kill waits for that,
// the closed post gate keeps its messages from anyone (see thread_control.h). A kill that is
// not noticed in time is taken back, so nobody is told a thread stopped while it still runs.
#include "platform/base/thread_control.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <system_error>
#include <thread>

#include "platform/base/stop_check_hook.h"
#include "platform/dos.h"

namespace base {

struct ThreadControl {
  std::mutex lock;
  std::condition_variable changed;
  bool killed = false;
  bool answered = false;  // the killed thread reached a check
  bool finished = false;
};

namespace {

// How long a kill waits for the thread to notice. It only bounds the wait for a thread
// that is stuck (say, sending to the killer) or never checks.
constexpr auto answerTimeout = std::chrono::seconds(5);

struct ThreadTable {
  std::mutex lock;
  std::map<TID, std::shared_ptr<ThreadControl>> running;
  TID nextTid = 2;  // 1 stands for the first thread
};

ThreadTable& threads() {
  static ThreadTable* instance = new ThreadTable;  // threads may outlive static destructors
  return *instance;
}

thread_local std::shared_ptr<ThreadControl> currentControl;

// With control->lock held: true when killed, and the kill learns the thread noticed.
bool noticeKill(ThreadControl& control) {
  if (control.killed && !control.answered) {
    control.answered = true;
    control.changed.notify_all();
  }
  return control.killed;
}

void runThread(std::shared_ptr<ThreadControl> control, TID tid, PFNTHREAD fn, ULONG param) {
  currentControl = control;
  fn(param);
  {
    std::lock_guard<std::mutex> guard(control->lock);
    control->finished = true;
    control->changed.notify_all();
  }
  ThreadTable& table = threads();
  std::lock_guard<std::mutex> guard(table.lock);
  table.running.erase(tid);
}

std::shared_ptr<ThreadControl> findThread(TID tid) {
  ThreadTable& table = threads();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.running.find(tid);
  return it == table.running.end() ? nullptr : it->second;
}

}  // namespace

PostGate::PostGate() : control(currentControl) {
  if (!control) return;
  held = std::unique_lock<std::mutex>(control->lock);
  open = !noticeKill(*control);
}

PostGate::~PostGate() = default;

}  // namespace base

using base::ThreadControl;

bool dosCurrentThreadKilled() {
  ThreadControl* control = base::currentControl.get();
  if (!control) return false;
  std::lock_guard<std::mutex> guard(control->lock);
  return base::noticeKill(*control);
}

BOOL DosThreadStopRequested() {
  if (base::currentControl) {
    if (void (*hook)() = base::stopCheckHook.load(std::memory_order_relaxed)) hook();
  }
  return dosCurrentThreadKilled() ? TRUE : FALSE;
}

APIRET DosCreateThread(TID* ptid, PFNTHREAD pfn, ULONG param, ULONG flag, ULONG cbStack) {
  (void)cbStack;  // std::thread picks its own stack, which is larger than any the program asks for
  if (!ptid || !pfn) return ERROR_INVALID_PARAMETER;
  if (flag & ~STACK_COMMITTED) return ERROR_INVALID_PARAMETER;  // CREATE_SUSPENDED among others
  auto control = std::make_shared<ThreadControl>();
  base::ThreadTable& table = base::threads();
  TID tid;
  {
    std::lock_guard<std::mutex> guard(table.lock);
    tid = table.nextTid++;
    table.running.emplace(tid, control);
  }
  *ptid = tid;
  try {
    std::thread(base::runThread, control, tid, pfn, param).detach();
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> guard(table.lock);
    table.running.erase(tid);
    *ptid = 0;
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  return NO_ERROR;
}

APIRET DosKillThread(TID tid) {
  auto control = base::findThread(tid);
  if (!control) return ERROR_INVALID_THREADID;
  std::unique_lock<std::mutex> held(control->lock);
  if (control->finished || control->killed) return ERROR_INVALID_THREADID;
  control->killed = true;
  control->changed.notify_all();  // a DosSleep of the thread ends now
  if (control == base::currentControl) return NO_ERROR;  // a thread ending itself
  control->changed.wait_for(held, base::answerTimeout, [&] { return control->answered || control->finished; });
  if (control->answered) return NO_ERROR;
  if (control->finished) return ERROR_INVALID_THREADID;  // it ran to its end: what it posted stands
  // It never looked: the kill is taken back, so the thread runs on as if never asked, its
  // posts still arrive, and the caller knows the thread still touches whatever it touched.
  control->killed = false;
  return ERROR_BUSY;
}

APIRET DosSleep(ULONG msec) {
  ThreadControl* control = base::currentControl.get();
  if (!control) {
    if (msec == 0) std::this_thread::yield();
    else std::this_thread::sleep_for(std::chrono::milliseconds(msec));
    return NO_ERROR;
  }
  std::unique_lock<std::mutex> held(control->lock);
  if (msec > 0) control->changed.wait_for(held, std::chrono::milliseconds(msec), [&] { return control->killed; });
  base::noticeKill(*control);
  return NO_ERROR;
}
