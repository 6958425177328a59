#pragma once

namespace lumevard {

// The authoring tool's editing tools, and the kind of a board object: a silhouette dot is
// SILHOUETTE_CIRCLE, a line SILHOUETTE_LINE, a cell CIRCLE; no object is of kind ERASER.
enum class EditButtonType { SILHOUETTE_CIRCLE = 0, SILHOUETTE_LINE = 1, CIRCLE = 2, ERASER = 3 };

}  // namespace lumevard
