// A HostSink that keeps everything a host hands over, in order, for the host tests.
#pragma once

#include <variant>
#include <vector>

#include "platform/host/host.h"

struct Resized {
  LONG cx, cy;
};
struct Closed {};
using Got = std::variant<HostKeyEvent, HostMouseEvent, Resized, Closed>;

class RecordingSink final : public HostSink {
 public:
  void key(const HostKeyEvent& e) override { got.push_back(e); }
  void mouse(const HostMouseEvent& e) override { got.push_back(e); }
  void desktopResized(LONG cx, LONG cy) override { got.push_back(Resized{cx, cy}); }
  void closeRequested() override { got.push_back(Closed{}); }
  std::vector<Got> got;
};
