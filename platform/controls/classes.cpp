/*
 * Runs the registration function of each standard control in turn, the frame first and the MLE
 * last.
 */
#include "platform/controls/classes.h"

namespace controls {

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

}  // namespace controls
