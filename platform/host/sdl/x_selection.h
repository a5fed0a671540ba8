// The clipboard under X11, served on an X connection and a thread of our own. SDL answers other
// programs' requests for the text it holds only from its event pump, on the first thread, which a
// long combine keeps busy for seconds; this owner answers each request at once, whatever that
// thread does. It offers TARGETS, TIMESTAMP, UTF8_STRING, TEXT (as UTF-8) and STRING (Latin-1)
// and refuses every other target at once.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sdl {

class XSelection {
 public:
  // Connects to the display named by DISPLAY and starts the thread; nullptr without one.
  static std::unique_ptr<XSelection> open();
  XSelection(const XSelection&) = delete;
  XSelection& operator=(const XSelection&) = delete;
  ~XSelection();

  // Makes us the CLIPBOARD's owner with this text; false when the server did not within a
  // second. Any thread.
  bool own(const std::string& utf8);
  // The text while we own the CLIPBOARD; false once another program has taken it. Any thread.
  bool ownedText(std::string& utf8);

  struct Connection;  // Xlib's types stay in the source

 private:
  explicit XSelection(std::unique_ptr<Connection> connection);
  void run();
  void takeOwnershipIfAsked();
  void wake(char why);

  std::unique_ptr<Connection> x;
  std::mutex lock;
  std::condition_variable answered;
  std::string asked;        // the text an own() waits to hold
  bool askPending = false;
  unsigned long asks = 0;   // own() calls so far, and how many the thread has answered
  unsigned long answers = 0;
  bool owning = false;
  std::string text;         // what we serve while owning
  unsigned long ownedSince = 0;  // the server time of the ownership
  std::thread thread;
};

}  // namespace sdl
