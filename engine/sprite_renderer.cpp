/*
 * Draws a sprite as one quad or as a set of pieces, once for each clip rectangle that its mask
 * interaction yields. Clip and reveal are state on the shared canvas, set before the quads and
 * reset at the end so that they don't leak into later drawing.
 */
#include "engine/sprite_renderer.h"

#include <cmath>

#include "engine/render_context.h"
#include "engine/transform.h"

namespace engine {

namespace {
// A piece that shows only texels between the sprite's borders: the middle of a sliced sprite.
bool BetweenBorders(const Sprite& sprite, const Rect& texels) {
  const Rect& r = sprite.rect;
  const SpriteBorder& b = sprite.border;
  // Texel y runs downwards, so the top border is added at r.y.
  return texels.x >= r.x + b.left && texels.xMax() <= r.xMax() - b.right && texels.y >= r.y + b.top &&
         texels.yMax() <= r.yMax() - b.bottom;
}
}  // namespace

Rect SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  return SpriteLocalBounds(*sprite, drawMode, size);
}

void SpriteRenderer::Render(RenderContext& context) const {
  if (!sprite || color.a <= 0) return;
  const float cutout = material ? material->GetFloat(Material::kCutout, 1.f) : 1.f;
  if (cutout <= 0) return;
  const Affine2D m = transform().localToWorldMatrix();
  const Texture* texture = sprite->texture.get();
  Canvas& canvas = context.canvas();
  if (cutout < 1) {
    const Rect b = localBounds();
    const Vector2 centre = context.ToPixel(m.Apply(Vector2{b.x + b.width * 0.5f, b.y + b.height * 0.5f}));
    const Vector2 halfDiagonal = m.ApplyVector({b.width * 0.5f, b.height * 0.5f});
    // The circle grows with the cutout until it reaches the corners at 1. For 6x8 units unscaled,
    // a cutout of 0.5 and 100 pixels per unit, the radius is 0.5 * 5 * 100 = 250.
    canvas.SetReveal(RevealCircle{centre, cutout * halfDiagonal.Magnitude() * context.view().pixelsPerUnit()});
  }
  const bool simple = drawMode == SpriteDrawMode::SIMPLE;
  // Built once, as the pieces are the same for each clip.
  const std::vector<SpritePiece> pieces = simple ? std::vector<SpritePiece>{} : SpritePieces(*sprite, drawMode, size);
  for (const PixelRect& clip : context.Clips(maskInteraction)) {
    canvas.SetClip(clip);
    if (simple) {
      context.DrawQuad(m, localBounds(), texture, sprite->rect, color);
    } else {
      for (const SpritePiece& piece : pieces)
        if (fillCenter || !BetweenBorders(*sprite, piece.texels))
          context.DrawQuad(m, piece.local, texture, piece.texels, color, true);
    }
  }
  canvas.ResetClip();
  canvas.SetReveal(std::nullopt);
}

}  // namespace engine
