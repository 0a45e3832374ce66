#pragma once
// Turns the skid-mark ring into triangles: one quad per section whose predecessor is still in the
// ring, from the predecessor's edge points to its own.

#include <vector>

#include "race/skidmarks/mark_section.h"

namespace redline {

class Mesh;

// Section numbers grow without bound; a section lives in slot number mod ring.size(). Only the
// first min(numMarks, ring.size()) slots hold sections.
[[nodiscard]] bool IsSkidmarkSegmentDrawn(const markSection& section, int numMarks, int maxMarks);

// Clears `mesh` and fills it with the drawn segments of `ring`.
void BuildSkidmarkMesh(const std::vector<markSection>& ring, int numMarks, Mesh& mesh);

}  // namespace redline
