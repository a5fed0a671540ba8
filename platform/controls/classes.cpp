#include "platform/controls/classes.h"

void registerControlClasses() {
  registerFrameClass();
  registerTitleBarClass();
  registerMenuClass();
  registerScrollBarClass();
  registerStaticClass();
  registerButtonClass();
  registerEntryFieldClass();
  registerListBoxClass();
  registerMleClass();
}
