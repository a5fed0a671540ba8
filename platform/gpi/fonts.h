// The faces a presentation space can draw with, the public font list and how a logical-font
// request finds its face.
//
// "System VIO" is the 8x16 bitmap face, every size of it the same. "System Proportional" (also
// "Helv") is the outline face at a point size; when no outline font can be loaded it falls
// back to the bitmap face, so text always shows.
#pragma once

#include "platform/pm.h"

namespace gpi {

class OutlineFont;
struct PresentationSpace;

struct Face {
  OutlineFont* outline = nullptr;  // null: the fixed bitmap face
  FONTMETRICS metrics{};
  bool isFixed() const { return outline == nullptr; }
};

const Face& fixedFace();
const Face& proportionalFace(LONG points);
// What a fresh presentation space draws with: the proportional face at 10 points.
const Face& defaultFace();
constexpr LONG defaultPointSize = 10;

// Adds a record to the public list, before the built-in ones (in the order added), so tests
// can see how the program picks among several records. A record without fixed maps to the
// proportional renderer, one with fixed to the bitmap face; its FM_TYPE_FIXED bit follows fixed.
void addPublicFontForTests(const FONTMETRICS& metrics, bool fixed);

// The font a presentation space draws with now.
const Face& currentFace(const PresentationSpace& ps);

// The face for "<points>.<face name>"; null when the text has no such form.
const Face* faceFromNameSize(const char* nameSize);

}  // namespace gpi
