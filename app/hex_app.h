// The application object: one, an automatic object of main. It owns the EditorView.
#pragma once

#include "platform/pm.h"

class EditorView;

class HexApp {
public:
  HexApp();
  ~HexApp();
  HexApp(const HexApp&) = delete;
  HexApp& operator=(const HexApp&) = delete;

  // Everything from starting the window system to ending it; 0.
  LONG run();
  // Settings profile (app/settings.cpp). readSettings: 1 when every key was read and the profile
  // closed, else 0. writeSettings: 0.
  LONG readSettings();
  LONG writeSettings();

  ULONG frameFlags;
  HAB anchorBlock;
  HMQ messageQueue;
  HWND frame;
  QMSG queueMessage;
  HDC windowDC;
  HWND client;
  BOOL profileStatus;
  EditorView* view;
};

// The window procedure of the client class "Hauptfenster" (app/client_window.cpp).
MRESULT clientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
