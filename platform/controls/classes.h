// The standard window classes. registerControlClasses runs once, from the first WinInitialize.
#pragma once

namespace controls {

void registerControlClasses();

// One per control, each in the control's own file.
void registerFrameClass();      // WC_FRAME      controls/frame.cpp
void registerTitleBarClass();   // WC_TITLEBAR   controls/titlebar.cpp
void registerMenuClass();       // WC_MENU       controls/menu.cpp
void registerScrollBarClass();  // WC_SCROLLBAR  controls/scrollbar.cpp
void registerStaticClass();     // WC_STATIC     controls/static.cpp
void registerButtonClass();     // WC_BUTTON     controls/button.cpp
void registerEntryFieldClass(); // WC_ENTRYFIELD controls/entryfield.cpp
void registerListBoxClass();    // WC_LISTBOX    controls/listbox.cpp
void registerMleClass();        // WC_MLE        controls/mle.cpp

}  // namespace controls
