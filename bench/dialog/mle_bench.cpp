// How the multi-line field keeps up with the text display's largest text (8191 characters):
// each operation also repaints the field, as the user would see it. The same operation on a
// short text in a second field is the yardstick, timed alternately with it in the same loop;
// the ratio shows what the long text costs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/paired.h"
#include "platform/pm.h"
#include "resources/ids.h"

namespace {

constexpr size_t shortText = 100;
constexpr size_t longText = 8191;

HWND makeField(LONG x) {
  static HAB hab = [] {
    HAB anchor = WinInitialize(0);
    WinCreateMsgQueue(anchor, 0);
    return anchor;
  }();
  (void)hab;
  static const DialogTemplate t{
      1, "Bench", FCF_TITLEBAR, FS_DLGBORDER | FS_SCREENALIGN, 10, 10, 435, 142, {}, 0,
      {{WC_MLE, 5094, "", 1, 0, 432, 110, MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL | MLS_HSCROLL | WS_TABSTOP, {}, 0, 0}}};
  HWND dlg = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, &t, nullptr);
  WinSetWindowPos(dlg, HWND_TOP, x, 0, 0, 0, SWP_MOVE);
  WinShowWindow(dlg, TRUE);
  return WinWindowFromID(dlg, 5094);
}

// Two fields side by side: index 0 holds the short text, 1 the long one.
HWND field(int index) {
  static HWND fields[2] = {makeField(0), makeField(470)};
  WinSetFocus(HWND_DESKTOP, fields[index]);
  return fields[index];
}

std::string sampleText(size_t length) {
  std::string text;
  for (int line = 0; text.size() < length; ++line)
    text += "Zeile " + std::to_string(line) + ": Daten als Text, mit Worten zum Umbrechen.\r\n";
  text.resize(length);
  return text;
}

void key(HWND mle, USHORT ch, USHORT vk) {
  USHORT flags = (ch ? KC_CHAR : 0) | (vk ? KC_VIRTUALKEY : 0);
  WinSendMsg(mle, WM_CHAR, MPFROMSH2CH(flags, 1, 0), MPFROM2SHORT(ch, vk));
  WinUpdateWindow(mle);
}

// Runs op on the short field (the floor) and on the long one alternately; prepare sets each
// field up first with its length.
template <typename Prepare, typename Op>
void shortAgainstLong(benchmark::State& state, Prepare&& prepare, Op&& op) {
  const size_t lengths[2] = {shortText, longText};
  for (int i = 0; i < 2; ++i) prepare(field(i), lengths[i]);
  bench::paired(state, [&] { op(field(0), shortText); }, [&] { op(field(1), longText); });
}

void nothingToPrepare(HWND, size_t) {}

void setText(benchmark::State& state) {
  const std::string texts[2] = {sampleText(shortText), sampleText(longText)};
  shortAgainstLong(state, nothingToPrepare, [&texts](HWND mle, size_t length) {
    WinSetWindowText(mle, texts[length == longText].c_str());
    WinUpdateWindow(mle);
  });
}

void typeAndErase(benchmark::State& state) {
  shortAgainstLong(
      state,
      [](HWND mle, size_t length) {
        WinSetWindowText(mle, sampleText(length).c_str());
        WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(length / 2), MPFROMLONG(length / 2));
      },
      [](HWND mle, size_t) {
        key(mle, 'x', 0);
        key(mle, 0, VK_BACKSPACE);
      });
}

// The text display with word wrap switched off: one long line of data without breaks.
void typeUnwrapped(benchmark::State& state) {
  shortAgainstLong(
      state,
      [](HWND mle, size_t length) {
        WinSendMsg(mle, MLM_SETWRAP, MPFROMLONG(FALSE), nullptr);
        WinSetWindowText(mle, std::string(length, '.').c_str());
        WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(length / 2), MPFROMLONG(length / 2));
      },
      [](HWND mle, size_t) {
        key(mle, 'x', 0);
        key(mle, 0, VK_BACKSPACE);
      });
  for (int i = 0; i < 2; ++i) WinSendMsg(field(i), MLM_SETWRAP, MPFROMLONG(TRUE), nullptr);
}

void moveCursor(benchmark::State& state) {
  shortAgainstLong(
      state, [](HWND mle, size_t length) { WinSetWindowText(mle, sampleText(length).c_str()); },
      [](HWND mle, size_t) {
        key(mle, 0, VK_DOWN);
        key(mle, 0, VK_UP);
      });
}

BENCHMARK(setText);
BENCHMARK(typeAndErase);
BENCHMARK(typeUnwrapped);
BENCHMARK(moveCursor);

}  // namespace

BENCHMARK_MAIN();
