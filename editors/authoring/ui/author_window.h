#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editors/authoring/board_drawing.h"
#include "editors/authoring/editor_manager.h"
#include "editors/authoring/line_preview.h"
#include "editors/authoring/ui/imgui_sdl_frame.h"
#include "editors/authoring/ui/thumbnail_textures.h"

namespace lumevard {

// The authoring tool's window: the tool bar with Save, the two level lists, and, for the
// selected level, its controls and its board under the mouse.
class AuthorWindow {
 public:
  AuthorWindow(EditorManager& editor, SDL_Renderer* renderer);

  // Builds one frame of the interface between the frame's start and its rendering.
  void Draw(const ImGuiSdlFrame& frame, float seconds);

  // Where the last frame drew each control, by name ("Save", "Level 3", "Tool 1", "Cell 0_2"),
  // in window pixels.
  const std::map<std::string, SDL_FRect>& controls() const { return controls_; }
  bool listShown() const { return listShown_; }
  const BoardDrawing& board() const { return board_; }
  const LinePreview& preview() const { return preview_; }
  std::size_t thumbnailTextureCount() const { return thumbnails_.size(); }

 private:
  void DrawToolBar();
  void DrawLists();
  void DrawList(int orientation, float width, float height);
  void DrawLevelButton(int index, int gridPosition, float cellWidth);
  void DrawLevelControls();
  void DrawBoard(const ImGuiSdlFrame& frame, float seconds);
  void RedrawBoardIfNeeded(float aspect);
  std::optional<ShapeElement> ObjectUnderPointer(engine::Vector2 point) const;
  std::vector<int> DrawnSteps() const;
  void Remember(const std::string& name);

  EditorManager& editor_;
  ThumbnailTextures thumbnails_;
  BoardDrawing board_;
  LinePreview preview_;
  std::map<std::string, SDL_FRect> controls_;
  bool listShown_ = true;
  bool labelsShown_ = true;
  int selectionsSeen_ = 0;
  int drawnRedraw_ = -1;
  float drawnAspect_ = 0;
  std::optional<ShapeElement> highlighted_;
  std::function<void()> pending_;  // a change of the list, made after the frame's lists
};

}  // namespace lumevard
