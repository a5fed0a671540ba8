// How the multi-line field keeps up with the text display's largest text (8191 characters):
// each operation also repaints the field, as the user would see it. The short text is the
// yardstick; the ratio shows what the long text costs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/pm.h"
#include "resources/ids.h"

namespace {

HWND field() {
  static HWND mle = [] {
    HAB hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    static const DialogTemplate t{
        1, "Bench", FCF_TITLEBAR, FS_DLGBORDER | FS_SCREENALIGN, 10, 10, 435, 142, {}, 0,
        {{WC_MLE, ctlTextField, "", 1, 0, 432, 110, MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL | MLS_HSCROLL | WS_TABSTOP,
          {}, 0, 0}}};
    HWND dlg = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, &t, nullptr);
    WinShowWindow(dlg, TRUE);
    HWND control = WinWindowFromID(dlg, ctlTextField);
    WinSetFocus(HWND_DESKTOP, control);
    return control;
  }();
  return mle;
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

void setText(benchmark::State& state) {
  HWND mle = field();
  std::string text = sampleText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    WinSetWindowText(mle, text.c_str());
    WinUpdateWindow(mle);
  }
}

void typeAndErase(benchmark::State& state) {
  HWND mle = field();
  WinSetWindowText(mle, sampleText(static_cast<size_t>(state.range(0))).c_str());
  WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(state.range(0) / 2), MPFROMLONG(state.range(0) / 2));
  for (auto _ : state) {
    key(mle, 'x', 0);
    key(mle, 0, VK_BACKSPACE);
  }
}

// The text display with word wrap switched off: one long line of data without breaks.
void typeUnwrapped(benchmark::State& state) {
  HWND mle = field();
  WinSendMsg(mle, MLM_SETWRAP, MPFROMLONG(FALSE), nullptr);
  WinSetWindowText(mle, std::string(static_cast<size_t>(state.range(0)), '.').c_str());
  WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(state.range(0) / 2), MPFROMLONG(state.range(0) / 2));
  for (auto _ : state) {
    key(mle, 'x', 0);
    key(mle, 0, VK_BACKSPACE);
  }
  WinSendMsg(mle, MLM_SETWRAP, MPFROMLONG(TRUE), nullptr);
}

void moveCursor(benchmark::State& state) {
  HWND mle = field();
  WinSetWindowText(mle, sampleText(static_cast<size_t>(state.range(0))).c_str());
  for (auto _ : state) {
    key(mle, 0, VK_DOWN);
    key(mle, 0, VK_UP);
  }
}

BENCHMARK(setText)->Arg(100)->Arg(8191);
BENCHMARK(typeAndErase)->Arg(100)->Arg(8191);
BENCHMARK(typeUnwrapped)->Arg(100)->Arg(8191);
BENCHMARK(moveCursor)->Arg(100)->Arg(8191);

}  // namespace

BENCHMARK_MAIN();
