/*
 * Feeds SDL events into Dear ImGui and draws its output with SDL's geometry calls. The constructor
 * builds the context and uploads the font atlas. Each frame then runs in order: ProcessEvent for
 * the waiting events, NewFrame, the caller's widgets, Render. Mouse buttons and key presses are
 * gathered between frames and handed over in NewFrame, while pointer position, wheel and text go
 * straight into ImGui's IO.
 */
#include "editors/authoring/ui/imgui_sdl_frame.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

namespace lumevard {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 16;

// ImGui numbers the buttons left 0, right 1, middle 2, while SDL puts the middle before the right.
// Other buttons give -1; the rest also index the three-entry arrays held_ and pressedSinceFrame_.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// KeyMap holds, for each key ImGui acts on itself, its index in KeysDown. ProcessEvent fills
// KeysDown by scancode, so the entries here must be scancodes too.
void MapKeys(ImGuiIO& io) {
  const std::pair<ImGuiKey_, SDL_Scancode> keys[] = {
      {ImGuiKey_Tab, SDL_SCANCODE_TAB},           {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
      {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},  {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
      {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},    {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
      {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
      {ImGuiKey_End, SDL_SCANCODE_END},           {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
      {ImGuiKey_Delete, SDL_SCANCODE_DELETE},     {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
      {ImGuiKey_Space, SDL_SCANCODE_SPACE},       {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
      {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},     {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
      {ImGuiKey_A, SDL_SCANCODE_A},               {ImGuiKey_C, SDL_SCANCODE_C},
      {ImGuiKey_V, SDL_SCANCODE_V},               {ImGuiKey_X, SDL_SCANCODE_X},
      {ImGuiKey_Y, SDL_SCANCODE_Y},               {ImGuiKey_Z, SDL_SCANCODE_Z},
  };
  for (const auto& [key, scancode] : keys) io.KeyMap[key] = scancode;
}

}  // namespace

ImGuiSdlFrame::ImGuiSdlFrame(SDL_Renderer* renderer) : renderer_(renderer), context_(ImGui::CreateContext()) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the layout is the program's, not remembered between runs
  io.BackendRendererName = "lumevard-sdl-renderer";
  // Promises ImGui that VtxOffset is honoured, so one list may hold more than 65535 vertices with
  // 16-bit indices; Render keeps the promise by shifting the vertex pointer.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  MapKeys(io);
  std::error_code ec;
  if (std::filesystem::exists(kFontFile, ec)) io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
  else io.Fonts->AddFontDefault();
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Builds the atlas from the fonts added above, so they must come first. The pixels stay the
  // atlas's own and are not freed here.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (fontTexture_) {
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
  }
  io.Fonts->SetTexID(fontTexture_);
  ImGui::StyleColorsDark();
}

// The renderer is borrowed and must outlive this object, since SDL frees a renderer's textures
// along with it.
ImGuiSdlFrame::~ImGuiSdlFrame() {
  ImGui::DestroyContext(context_);
  if (fontTexture_) SDL_DestroyTexture(fontTexture_);
}

void ImGuiSdlFrame::ProcessEvent(const SDL_Event& event) {
  ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int index = MouseButtonIndex(event.button.button);
      if (index < 0) break;
      io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      held_[static_cast<std::size_t>(index)] = down;
      // held_ alone would lose a press and release between two frames: it ends false, while this
      // flag stays true until NewFrame has reported one frame of MouseDown.
      if (down) pressedSinceFrame_[static_cast<std::size_t>(index)] = true;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Several wheel events can come before one frame, so they add up; ImGui zeroes the sum when
      // the frame ends.
      io.MouseWheel += static_cast<float>(event.wheel.y);
      io.MouseWheelH += static_cast<float>(event.wheel.x);
      break;
    case SDL_TEXTINPUT:
      io.AddInputCharactersUTF8(event.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Scancode key = event.key.keysym.scancode;
      const bool down = event.type == SDL_KEYDOWN;
      if (key >= 0 && key < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[key] = down;
      // Auto-repeat is left out, so a key that is held down counts as pressed once.
      if (down && !event.key.repeat) pressingKeys_.insert(key);
      const SDL_Keymod mods = SDL_GetModState();
      io.KeyShift = (mods & KMOD_SHIFT) != 0;
      io.KeyCtrl = (mods & KMOD_CTRL) != 0;
      io.KeyAlt = (mods & KMOD_ALT) != 0;
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
      break;
    default:
      break;
  }
}

void ImGuiSdlFrame::NewFrame(int width, int height, float seconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // ImGui wants a time step above zero; 0 seconds becomes 0.0001.
  io.DeltaTime = std::max(seconds, 1e-4f);
  for (std::size_t i = 0; i < held_.size(); ++i) {
    io.MouseDown[i] = held_[i] || pressedSinceFrame_[i];
    pressedSinceFrame_[i] = false;
  }
  pressedKeys_ = std::move(pressingKeys_);
  pressingKeys_.clear();
  ImGui::NewFrame();
}

void ImGuiSdlFrame::Render() {
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* vertices = list->VtxBuffer.Data;
    for (const ImDrawCmd& command : list->CmdBuffer) {
      if (command.UserCallback) {
        // ImDrawCallback_ResetRenderState is a marker value, not a function to call. Nothing needs
        // resetting, as each draw sets its own clip and texture.
        if (command.UserCallback != ImDrawCallback_ResetRenderState) command.UserCallback(list, &command);
        continue;
      }
      // ClipRect holds two corners, SDL wants a corner and a size: (10, 20, 110, 70) with
      // DisplayPos at 0 gives x 10, y 20, w 100, h 50.
      const SDL_Rect clip{static_cast<int>(command.ClipRect.x - data->DisplayPos.x),
                          static_cast<int>(command.ClipRect.y - data->DisplayPos.y),
                          static_cast<int>(command.ClipRect.z - command.ClipRect.x),
                          static_cast<int>(command.ClipRect.w - command.ClipRect.y)};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      // The command's indices count from VtxOffset. With 70000 vertices and an offset of 65000,
      // the draw starts at vertex 65000 and is told that 5000 remain.
      const ImDrawVert* first = vertices + command.VtxOffset;
      // ImU32 colours hold red in the lowest byte, which is SDL_Color's memory order.
      SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(command.TextureId),
                            reinterpret_cast<const float*>(&first->pos), sizeof(ImDrawVert),
                            reinterpret_cast<const SDL_Color*>(&first->col), sizeof(ImDrawVert),
                            reinterpret_cast<const float*>(&first->uv), sizeof(ImDrawVert),
                            list->VtxBuffer.Size - static_cast<int>(command.VtxOffset),
                            list->IdxBuffer.Data + command.IdxOffset, static_cast<int>(command.ElemCount),
                            sizeof(ImDrawIdx));
    }
  }
  // The clip stays set on the renderer, so it is lifted for whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace lumevard
