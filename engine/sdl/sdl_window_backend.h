#pragma once
#include <memory>
#include <string>

#include "engine/backend.h"

namespace engine {

// A desktop window on SDL2.
class SdlWindowBackend : public Backend {
 public:
  // Null (with a log line) when no window can be opened.
  static std::unique_ptr<SdlWindowBackend> Create(const std::string& title, int width, int height);
  ~SdlWindowBackend() override;

  void PollEvents(Runtime& runtime) override;
  void Draw(const std::vector<Scene*>& scenes) override;
  bool realTime() const override { return true; }

 private:
  SdlWindowBackend() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
